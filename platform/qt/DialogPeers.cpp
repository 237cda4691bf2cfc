// The save dialog and the question box on the Qt side: Qt's own file dialog (not the desktop's), modal.
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/qt/FormPeer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>

// Runs the program's save dialog and its yes-or-no question as modal Qt windows and hands the
// user's answer back. The filter text is split into file types, whose order ties Qt's list of name
// filters to the 1-based FilterIndex in both directions. Each window is placed over the active
// window, else over the main form's widget, else over nothing, and its nested event loop holds the
// caller until it closes. The window that was active before is then activated again, and save
// settings change only after an accepted dialog.
QWidget* dialogOwner() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const TForm* main = Application ? Application->MainForm() : nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<FormWidget*>(top); form && main && &form->owner() == main)
            return form;
    return nullptr;
}

namespace {

// One type of a save dialog's filter: "Текст (*.txt)" and its patterns.
struct FileType {
    QString nameFilter;
    QStringList patterns;
    // The type's extension, when it has one of its own ("*.txt"); else empty.
    QString extension() const {
        // "*.txt" gives "txt" and "*.tar.gz" gives "tar.gz"; "*.*" leaves "*", a wildcard and no
        // extension, so it gives the empty string, as do two patterns together.
        if (patterns.size() != 1 || !patterns.front().startsWith(QLatin1String("*.")))
            return QString();
        const QString extension = patterns.front().mid(2);
        return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? QString()
                                                                                            : extension;
    }
};

// Descriptions and pattern lists alternate between the bars: "Text
// (*.txt)|*.txt|Images|*.png;*.jpg" gives two types, the second shown as "Images (*.png *.jpg)". A
// last part without a partner is dropped.
std::vector<FileType> fileTypesOf(const std::string& filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    std::vector<FileType> types;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        FileType type;
        type.patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : type.patterns)
            pattern = pattern.trimmed();
        const QString joined = type.patterns.join(QLatin1Char(' '));
        const QString description = parts[i].trimmed();
        // Qt reads the patterns out of the parentheses, separated by spaces. A description that
        // already ends in one is kept whole, so Qt filters by what it lists itself.
        type.nameFilter =
            description.endsWith(QLatin1Char(')')) ? description : description + " (" + joined + ")";
        types.push_back(type);
    }
    return types;
}

// The name with its extension (the part after the last dot of the file's name) replaced.
QString withExtension(const QString& name, const QString& extension) {
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // With no slash, slash is -1, so slash + 1 is where the file's name starts either way. A dot
    // there or earlier is no extension: ".profile" becomes ".profile.txt" and "dir.d/name" becomes
    // "dir.d/name.txt", while "a.b/c.txt" loses only its last part.
    const QString stem = dot > slash + 1 ? name.left(dot) : name;
    return stem.isEmpty() ? name : stem + "." + extension;
}

class QtDialogPeer : public DialogPeer {
public:
    bool executeSaveDialog(TSaveDialog& settings) override {
        const std::vector<FileType> types = fileTypesOf(settings.Filter);
        QFileDialog dialog(dialogOwner(), toQString(settings.Title));
        dialog.setObjectName("SaveDialog");
        // The filter handler below looks for the name field among the dialog's child widgets,
        // which Qt's own dialog has.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.Options.OverwritePrompt);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setWindowModality(Qt::ApplicationModal);
        QStringList nameFilters;
        for (const FileType& type : types)
            nameFilters << type.nameFilter;
        if (!nameFilters.isEmpty())
            dialog.setNameFilters(nameFilters);
        // FilterIndex counts from one, chosen from zero. With three types 0 gives the first and 5
        // the last; with none the upper bound stays 1, because clamp needs its bounds in order.
        const int chosen =
            std::clamp(settings.FilterIndex, 1, std::max<int>(1, static_cast<int>(types.size()))) - 1;
        const QString defaultExtension = QString::fromUtf8(settings.DefaultExt.c_str());
        // An index outside the types, such as the -1 of a failed search, falls back to the default
        // extension, as does a type without one of its own.
        const auto extensionOf = [&](int index) {
            const QString own =
                index >= 0 && index < static_cast<int>(types.size()) ? types[index].extension() : QString();
            return own.isEmpty() ? defaultExtension : own;
        };
        if (!types.empty())
            dialog.selectNameFilter(nameFilters[chosen]);
        dialog.setDefaultSuffix(extensionOf(chosen));

        // A path in FileName outranks InitialDir: "/data/out/report.txt" opens /data/out with
        // report.txt filled in, whereas a bare "report.txt" leaves the directory to InitialDir.
        const QFileInfo suggested(QString::fromUtf8(settings.FileName.c_str()));
        if (!settings.FileName.empty() && settings.FileName.find('/') != std::string::npos)
            dialog.setDirectory(suggested.absolutePath());
        else if (!settings.InitialDir.empty())
            dialog.setDirectory(QString::fromUtf8(settings.InitialDir.c_str()));
        if (!settings.FileName.empty())
            dialog.selectFile(suggested.fileName());

        // Another type gives the typed name that type's extension.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            const int index = static_cast<int>(nameFilters.indexOf(filter));
            const QString extension = extensionOf(index);
            dialog.setDefaultSuffix(extension);
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // With no extension to give, the typed name stays as it is; an empty field stays empty
            // too.
            if (name && !extension.isEmpty() && !name->text().isEmpty())
                name->setText(withExtension(name->text(), extension));
        });

        // The nested event loop may see this window destroyed; the QPointer then turns null and
        // nothing is activated.
        const QPointer<QWidget> wasActive = QApplication::activeWindow();
        const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (wasActive)
            wasActive->activateWindow();
        if (!accepted)
            return false;
        settings.FileName = dialog.selectedFiles().front().toStdString();
        // Back to counting from one; a filter that is not found gives -1, which ends as 1. Without
        // types FilterIndex keeps its value.
        if (!types.empty())
            settings.FilterIndex =
                std::max(0, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter()))) + 1;
        return true;
    }

    bool confirm(const std::string& caption, const std::string& question) override {
        const QPointer<QWidget> wasActive = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Question, toQString(caption), toQString(question),
                        QMessageBox::Yes | QMessageBox::No, dialogOwner());
        box.setObjectName("ConfirmBox");
        // Only the captions change: the buttons keep their standard identities, so exec still
        // returns Yes or No.
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
        box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
        // Enter answers No unless the user moves to the other button, and Escape or closing the
        // window does the same.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        box.setWindowModality(Qt::ApplicationModal);
        const bool yes = box.exec() == QMessageBox::Yes;
        if (wasActive)
            wasActive->activateWindow();
        return yes;
    }
};

} // namespace

std::unique_ptr<DialogPeer> makeDialogPeer() {
    return std::make_unique<QtDialogPeer>();
}
