// The errors the class library raises, and the text of the box that shows them.
#include "platform/Errors.h"

EListError::EListError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

EFOpenError::EFOpenError(const std::string& fileName)
    : Exception("Cannot open file " + fileName) {}

std::string errorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}
