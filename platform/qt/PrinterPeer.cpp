// The printer peer: forwards to the printing module, which it loads at the first print, print
// dialog or PDF. A module that cannot be loaded raises the error the user sees, and the next
// use tries again.
#include "platform/Errors.h"
#include "platform/Printing.h"
#include "platform/ProgramParts.h"
#include "platform/qt/PrintingModule.h"
#include "platform/qt/PrintingModuleFile.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"
#include "text/Cp1251.h"

#include <cerrno>
#include <memory>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// Where printing is loaded from when set (setPrintingModulePath), and how often it was set:
// a peer that loaded under another setting loads again.
std::string g_modulePath;
unsigned g_modulePathChanges = 0;

// Beside the program (its build tree), else in its private folder; the one to report is the
// first that exists, else the private folder's.
std::string modulePath() {
    if (!g_modulePath.empty())
        return g_modulePath;
    const char* installed = TARVOSK_PRINTING_MODULE_FOLDER "/" TARVOSK_PRINTING_MODULE_NAME;
    return programparts::partPath(TARVOSK_PRINTING_MODULE_NAME, installed);
}

// The reason in Russian where it can be told; else the loader's own words (a damaged file, a
// library it needs), without the path they mostly begin with.
[[noreturn]] void raiseUnloadable(const std::string& path, const std::string& reason) {
    throw Exception(cp1251::fromUtf8("Не удалось загрузить модуль печати «" + path + "»: " + reason));
}

std::string loaderReason(const std::string& path, const char* loaderError) {
    if (::access(path.c_str(), F_OK) != 0)
        return "файл не найден";
    std::string reason = loaderError ? loaderError : "";
    if (reason.compare(0, path.size() + 2, path + ": ") == 0)
        reason.erase(0, path.size() + 2);
    // The loader's two usual words, told in Russian: a library the module needs is missing, or
    // the libraries present lack what it was built against.
    const std::string missing = ": cannot open shared object file";
    if (const std::size_t at = reason.find(missing); at != std::string::npos && at > 0)
        return "не найдена нужная ему библиотека «" + reason.substr(0, at) + "»";
    const std::string undefined = "undefined symbol: ";
    if (const std::size_t at = reason.find(undefined); at != std::string::npos) {
        std::string symbol = reason.substr(at + undefined.size());
        symbol = symbol.substr(0, symbol.find_first_of(" \t\n,("));
        return "в библиотеках системы нет символа «" + symbol + "», с которым он собран";
    }
    return reason.empty() ? "неизвестная причина" : "загрузчик сообщает: " + reason;
}

// Loaded once for the process and never unloaded: Qt keeps plugins of its print support.
std::unique_ptr<PrintingModule> loadModule() {
    const std::string path = modulePath();
    if (const std::string problem = printingModuleFileProblem(path); !problem.empty())
        raiseUnloadable(path, problem);
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        raiseUnloadable(path, loaderReason(path, ::dlerror()));
    auto* entry = reinterpret_cast<PrintingModule* (*)()>(::dlsym(library, TARVOSK_PRINTING_ENTRY));
    if (!entry)
        raiseUnloadable(path, "это не модуль печати этой версии программы");
    std::unique_ptr<PrintingModule> made(entry());
    if (!made)
        raiseUnloadable(path, "модуль не создал принтер");
    return made;
}

PrintingDocument printingDocumentOf(const TPrintDocument& document) {
    PrintingDocument converted;
    converted.title = toQString(document.Title);
    converted.html = toQString(document.Html);
    if (document.PlainTextUtf8.empty()) {
        for (const std::string& line : document.Lines)
            converted.lines.append(toQString(line));
    } else {
        converted.lines = fileText(document.PlainTextUtf8).split(QChar('\n'));
    }
    converted.footer = toQString(document.Footer);
    converted.fontSize = document.FontSize;
    return converted;
}

std::string cannotStartPrinting(const TPrintDocument& document) {
    return cp1251::fromUtf8("Не удалось начать печать «") + document.Title + cp1251::fromUtf8("»");
}

class LoadingPrinterPeer : public PrinterPeer {
public:
    bool executePrintDialog() override { return module().executePrintDialog(dialogOwner()); }

    void print(const TPrintDocument& document) override {
        if (!module().print(printingDocumentOf(document)))
            throw Exception(cannotStartPrinting(document));
    }

    std::string pdfOf(const TPrintDocument& document) override {
        QByteArray pdf;
        if (!module().pdfOf(printingDocumentOf(document), pdf))
            throw Exception(cannotStartPrinting(document));
        return std::string(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    }

    void setPrintToFile(const std::string& fileName) override {
        // A printer not yet made prints on the printer already.
        if (fileName.empty() && !loaded())
            return;
        module().setPrintToFile(QString::fromUtf8(fileName.c_str()));
    }

private:
    bool loaded() const { return m_module && m_loadedUnder == g_modulePathChanges; }

    PrintingModule& module() {
        if (!loaded()) {
            m_module.reset();
            m_module = loadModule();
            m_loadedUnder = g_modulePathChanges;
        }
        return *m_module;
    }

    std::unique_ptr<PrintingModule> m_module;
    unsigned m_loadedUnder = 0;
};

} // namespace

std::unique_ptr<PrinterPeer> makePrinterPeer() {
    return std::make_unique<LoadingPrinterPeer>();
}

void setPrintingModulePath(const std::string& path) {
    g_modulePath = path;
    ++g_modulePathChanges;
}
