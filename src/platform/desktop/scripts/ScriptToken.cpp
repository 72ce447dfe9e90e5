/*
 * Produces the wording error messages put after "found" for each token kind.
 */
#include "platform/desktop/scripts/ScriptToken.h"

namespace lanterra::desktop {

std::string ScriptToken::describe() const {
    switch (kind) {
        case Kind::word: return "\"" + text + "\"";
        case Kind::string: return "a string";
        case Kind::number: return "a number";
        case Kind::minus: return "\"-\"";
        case Kind::openBrace: return "\"{\"";
        case Kind::closeBrace: return "\"}\"";
        case Kind::comma: return "\",\"";
        case Kind::lineEnd: return "end of line";
        // The end kind falls through to the shared return, which also covers any value outside the
        // listed kinds.
        case Kind::end: break;
    }
    return "end of script";
}

}  // namespace lanterra::desktop
