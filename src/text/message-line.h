#ifndef RELIEF_TEXT_MESSAGE_LINE_H
#define RELIEF_TEXT_MESSAGE_LINE_H

#include <string>

namespace relief {

// Writes one message of the library, a line, to the stream that
// setMessageStream (text-container.h) chose: the line and its end in one
// write, then a flush, so that lines written from several threads to a
// stream that takes writes from several threads (std::cout does) stay whole.
// Nothing is written while the messages are silenced.
void writeMessageLine(const std::string& line);

}  // namespace relief

#endif
