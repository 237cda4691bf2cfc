// The default error display: an error that leaves a handler is shown in a box, and the loop goes on.
#include "support/FormTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

class ErrorDisplay : public FormTest {};

// The errors pile up in one list, hence the sizes 1, 2 and 3, while each new handler replaces the
// last. A standard exception is shown as well: its "unexpected" gains a full stop, whereas the
// list error's text is shown without one.
TEST_F(ErrorDisplay, AnErrorLeavingAHandlerIsShownAndGoesNoFurther) {
    Form7->Button3->OnClick = [](TObject*) { throw EFOpenError("tpz.txt"); };
    clickButton("Button3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "TARVOSK");
    EXPECT_EQ(errors[0].text, "Cannot open file tpz.txt.");
    Form7->Button3->OnClick = [](TObject*) { throw EListError(0); };
    clickButton("Button3");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].text, "List index out of bounds (0)");
    Form7->Button3->OnClick = [](TObject*) { throw std::runtime_error("unexpected"); };
    clickButton("Button3");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2].text, "unexpected.");
}

// The real box: caption, text, stop icon and one OK button; after OK the window works on.
TEST_F(ErrorDisplay, TheRealBoxIsModalWithOneOkButtonAndTheStopIcon) {
    // Takes away the display that collects into errors, so the default one opens its box.
    Application->SetErrorDisplay(nullptr);
    Form7->Button3->OnClick = [](TObject*) { throw EInvalidOperation(kMemoCapacityMessage); };
    // Values copied out of the box while it is open, since the checks run after it has closed.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool okIsTheButton = false;
        QString okText;
        Qt::WindowModality modality = Qt::NonModal;
    } seen;
    bool found = false;
    // clickButton does not return while the modal box is open, so the box has to be examined and
    // closed from a timer that fires inside the box's own loop.
    QTimer::singleShot(50, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            found = true;
            seen = {box->windowTitle(),
                    box->text(),
                    box->icon(),
                    static_cast<int>(box->buttons().size()),
                    box->standardButtons() == QMessageBox::Ok,
                    box->button(QMessageBox::Ok)->text(),
                    box->windowModality()};
            // Ends the box's loop and lets clickButton return; without it the test would hang.
            box->button(QMessageBox::Ok)->click();
        }
    });
    clickButton("Button3");
    ASSERT_TRUE(found);
    EXPECT_EQ(seen.title, "TARVOSK");
    EXPECT_EQ(seen.text, "Text exceeds memo capacity.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_TRUE(seen.okIsTheButton);
    EXPECT_EQ(seen.okText, "OK") << "Latin, also with Qt's Russian texts";
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    // The loop went on: the window still takes clicks.
    clickEntry("ListBox1", 0);
    // The click did its whole work: the list it hit is disabled and the second one filled with 32
    // entries.
    EXPECT_FALSE(Form7->ListBox1->Enabled());
    EXPECT_EQ(Form7->ListBox2->Items().Count(), 32);
}

} // namespace
