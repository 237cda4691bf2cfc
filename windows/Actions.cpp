// The actions of a window: how the help writes a key.
#include "windows/Actions.h"

namespace actions {

std::string keyName(const std::string& key) {
    if (key == "Ins")
        return "Insert";
    if (key == "Del")
        return "Delete";
    if (key == "Ctrl++")
        return "Ctrl+Plus";
    if (key == "Ctrl+-")
        return "Ctrl+Minus";
    return key;
}

} // namespace actions
