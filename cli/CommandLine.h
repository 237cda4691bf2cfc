// The command line: with a command, TARVOSK answers in the terminal and opens no window.
//
//   tarvosk --help | --version
//   tarvosk [--reference | --self-check | --collection]   the window, that further window in front
//   tarvosk cell ПОКАЗАТЕЛЬ ПОКАЗАТЕЛЬ the principles of one cell, with their texts, and the reverse cell
//   tarvosk rank ПАРА... | - | --collection
//                                      the principles of several pairs, ranked: pairs given as
//                                      arguments, read from standard input, or the user's collection
//   tarvosk params [СЛОВО...]          the parameters, or those whose names hold every word
//   tarvosk principle [НОМЕР]          one principle's text, or the 40 principles' names
//   tarvosk separation                 physical contradictions and the separation principles
//   ... [--format text|markdown|json] [--matrix FILE] (cell and rank answer from the user's matrix)
//
// Exit status: 0 an answer; 1 no answer for a valid question (an empty cell, a parameter
// against itself, params finding no parameter, an empty collection); 2 a question that cannot
// be asked, words in cell or rank that name no parameter among them (then stdout is empty and
// stderr holds one line on what was wrong, then the usage line); 3 the answer could not be
// written (a full disk, a closed stdout or pipe), with one line on stderr.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CommandResult {
    int status = 0;
    std::string out; // UTF-8
    std::string err; // UTF-8
};

// What a command may read beside its arguments: standard input for "rank -" (read when asked,
// at most kInputLimit bytes and one more to show that there is more), and the path of the
// user's collection file for "rank --collection" (empty when no home folder is known).
struct CommandSources {
    std::function<std::string()> standardInput;
    std::string collectionFile;
};

constexpr std::size_t kInputLimit = 1 << 20;

// Answers the arguments (UTF-8, the program's name not included) as a command.
CommandResult runCommand(const std::vector<std::string>& arguments, const CommandSources& sources = {});

// The options that open the window with one further window in front of the main window, each
// with the name of the main window's action that its key runs.
struct FurtherWindowOption {
    const char* option;
    const char* action;
};
extern const FurtherWindowOption kFurtherWindowOptions[3];

// True for the toolkit's own options (-platform NAME, -style=NAME, -reverse, ...) and the
// further windows' options (--reference, ...): arguments made only of these ask for the window.
bool onlyToolkitOptions(const std::vector<std::string>& arguments);

// The program entry's question: nothing when the arguments ask for the window; otherwise
// the command is answered on stdout and stderr, and its exit status returned.
std::optional<int> answerCommandLine(int argc, char** argv, const std::string& collectionFile);

// The exit status when the answer could not be written out.
constexpr int kOutputLostStatus = 3;

// Writes the answer to out and its messages to err, checking every write, the flush and, when
// something was written, the close of out; returns the answer's status, or kOutputLostStatus
// after one line on err.
int writeAnswer(const CommandResult& result, std::FILE* out, std::FILE* err);

// The one line on stderr when the window finds no display; `tried` names the displays tried.
std::string noDisplayMessage(const std::string& tried);
