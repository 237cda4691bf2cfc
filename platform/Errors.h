// The errors the class library raises, and the text of the box that shows them.
#pragma once

#include <exception>
#include <string>

// Messages are Windows-1251 text, like every text inside the program.
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : m_message(std::move(message)) {}
    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// An item index outside 0 .. count - 1 of a list box.
class EListError : public Exception {
public:
    explicit EListError(int index);
};

// A file that cannot be opened for reading.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName);
};

// A text that the memo cannot take.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// No display could be reached for the windows; the message names the display that was tried.
class EDisplayUnavailable : public Exception {
public:
    using Exception::Exception;
};

inline const char* const kMemoCapacityMessage = "Text exceeds memo capacity";

// The text of the error box: the message, with a period appended when its last
// character sorts after "." (so letters and digits get one, ")" and "." do not).
std::string errorBoxText(const std::string& message);
