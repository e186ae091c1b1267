// A caller's own graph/ and text/ folders, on its include path ahead of
// relief's headers, beside them: each side finds its own headers.
#include <graph/dawg.h>
#include <text/text-container.h>

#include <relief/graph/dawg.h>
#include <relief/text/text-container.h>

#if __has_include(<graph/edge-walk.h>) || __has_include(<text/compressed-file-buffer.h>)
#error "relief's own folder is on the include path: its graph/ and text/ would shadow a caller's"
#endif

const char* callersFolders[] = {callersGraph(), callersText()};
CTextContainer* relief_text = nullptr;
