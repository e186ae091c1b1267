// A caller's own text/text-container.h, named like one of relief's headers:
// a relief header that took it for its own would miss CTextContainer.
#ifndef CALLER_TEXT_TEXT_CONTAINER_H
#define CALLER_TEXT_TEXT_CONTAINER_H

inline const char* callersText() { return "the caller's text"; }

#endif
