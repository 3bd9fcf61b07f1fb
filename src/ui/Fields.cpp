/*
 * Gives every text field in the application one behaviour through an application-wide event
 * filter, tuned per widget by dynamic properties. Entering a field colours it, puts on a date or
 * time mask by its role, and selects the text or moves the caret to the end; leaving it brings
 * back white and takes off an untouched or unwanted mask. Enter in a line box becomes Tab unless
 * the box keeps the key, and "." in a numeric box becomes ",". Fields in Qt's standard dialogs,
 * and line boxes inside spin boxes and combo boxes, are left alone. InstallFieldBehaviour must run
 * once a QApplication exists.
 */
#include "ui/Fields.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "ui/Colors.h"

namespace {
// Dynamic property names under which the setters below keep each widget's options; an unset
// property reads as false or 0.
const char *kRole = "xestionFieldRole";
const char *kKeepCaret = "xestionKeepCaret";
const char *kNoColour = "xestionNoFocusColour";
const char *kEnterKeeps = "xestionEnterKeepsKey";
const char *kEntered = "xestionFieldEntered";
const char *kCaretEnd = "xestionCaretAtEnd";
const char *kKeepMask = "xestionKeepMask";

// Masks in QLineEdit's form with "_" as the blank; the empty texts are what displayText shows
// under those masks with nothing typed.
const QString kDateMask = QStringLiteral("99/99/9999;_");
const QString kTimeMask = QStringLiteral("99:99;_");
const QString kEmptyDate = QStringLiteral("__/__/____");
const QString kEmptyTime = QStringLiteral("__:__");

// Qt's own dialogs (file, colour, print, message boxes...) keep their own
// keys: Enter in a file dialog's name box opens the file.
bool inStandardDialog(const QWidget *w)
{
    static const char *const kinds[] = {"QFileDialog",  "QColorDialog", "QFontDialog",         "QInputDialog",
                                        "QMessageBox",  "QErrorMessage", "QProgressDialog",    "QAbstractPrintDialog",
                                        "QPageSetupDialog", "QPrintPreviewDialog"};
    const QWidget *window = w->window();
    // inherits() matches by class name, so subclasses of these dialogs count too.
    for (const char *kind : kinds)
        if (window->inherits(kind))
            return true;
    return false;
}

bool isField(QObject *o)
{
    if (!o->isWidgetType() || inStandardDialog(static_cast<QWidget *>(o)))
        return false;
    // The line box inside a spin box or a combo box belongs to that control, which keeps its own
    // keys.
    if (auto *le = qobject_cast<QLineEdit *>(o))
        return !qobject_cast<QAbstractSpinBox *>(le->parentWidget()) && !qobject_cast<QComboBox *>(le->parentWidget());
    return qobject_cast<QTextEdit *>(o) || qobject_cast<QPlainTextEdit *>(o);
}

void setBase(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

class FieldFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
            // A popup (a context menu, a list) opened over a field and closed
            // again: the field was never left, so it is not entered again.
            if (isField(o) && !(static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason
                                && o->property(kEntered).toBool()))
                focusIn(static_cast<QWidget *>(o));
            break;
        case QEvent::FocusOut:
            // While the popup is open the field keeps its colour and its mask,
            // so that what the popup does (paste, say) lands in the mask.
            if (isField(o) && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
                focusOut(static_cast<QWidget *>(o));
            break;
        case QEvent::KeyPress:
            if (isField(o))
                return keyPress(static_cast<QWidget *>(o), static_cast<QKeyEvent *>(e));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void focusIn(QWidget *w)
    {
        // Marks the field as entered, so a popup closing over it is not taken as a new entry.
        w->setProperty(kEntered, true);
        if (!w->property(kNoColour).toBool())
            setBase(w, FocusColor());
        auto *le = qobject_cast<QLineEdit *>(w);
        if (le) {
            // Putting the mask on changes no value: the window hears nothing.
            const QSignalBlocker block(le);
            const FieldRole role = GetFieldRole(le);
            if (role == FieldRole::Date && le->inputMask().isEmpty()) {
                // The text is read first and set again once the mask is on, so what was there is
                // put into the mask's places.
                const QString text = le->text();
                le->setInputMask(kDateMask);
                le->setText(text);
            } else if (role == FieldRole::Time && le->inputMask().isEmpty()) {
                const QString text = le->text();
                le->setInputMask(kTimeMask);
                le->setText(text);
            }
        }
        if (w->property(kCaretEnd).toBool()) {
            // Qt selects a line box's text on Tab after this event: undo it then.
            QTimer::singleShot(0, w, [w] {
                if (!w->hasFocus())
                    return;
                if (auto *l = qobject_cast<QLineEdit *>(w)) {
                    l->deselect();
                    l->end(false);
                } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
                    t->moveCursor(QTextCursor::End);
                } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
                    p->moveCursor(QTextCursor::End);
                }
            });
            return;
        }
        // A field that keeps its caret gets no selection at all.
        if (w->property(kKeepCaret).toBool())
            return;
        // After a mouse click Qt places the caret; select once the click is done.
        QTimer::singleShot(0, w, [w] {
            if (!w->hasFocus())
                return;
            if (auto *l = qobject_cast<QLineEdit *>(w))
                l->selectAll();
            else if (auto *t = qobject_cast<QTextEdit *>(w))
                t->selectAll();
            else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                p->selectAll();
        });
        // A line box is also selected at once, before the deferred selection runs.
        if (le)
            le->selectAll();
    }

    static void focusOut(QWidget *w)
    {
        w->setProperty(kEntered, false);
        if (!w->property(kNoColour).toBool())
            setBase(w, White());
        auto *le = qobject_cast<QLineEdit *>(w);
        if (!le || le->inputMask().isEmpty())
            return;
        const FieldRole role = GetFieldRole(le);
        if (role != FieldRole::Date && role != FieldRole::Time)
            return;
        const QString shown = le->displayText();
        // Nothing typed: the display is only blanks, "__/__/____" or "__:__".
        const bool untouched = shown == (role == FieldRole::Date ? kEmptyDate : kEmptyTime);
        const auto keep = KeepMask(le->property(kKeepMask).toInt());
        // Always keeps the mask, WhenUntouched keeps it only with nothing typed; otherwise it
        // comes off: a time box showing "__:__" is emptied, one showing "09:3_" keeps that text,
        // blank included.
        if (keep == KeepMask::Always || (keep == KeepMask::WhenUntouched && untouched))
            return;
        const QSignalBlocker block(le);
        le->setInputMask(QString());
        le->setText(untouched ? QString() : shown);
    }

    static bool keyPress(QWidget *w, QKeyEvent *k)
    {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Multi-line editors always keep Enter, and so does a box marked with
            // SetEnterKeepsKey.
            if (w->property(kEnterKeeps).toBool() || !qobject_cast<QLineEdit *>(w))
                return false;
            // Ctrl or Alt with Enter is left to the field.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return false;
            // The field has the focus, so the Tab goes to it and moves on.
            PulsarTecla(Qt::Key_Tab);
            return true;
        }
        // "." in a numeric box is sent again as a "," key press to the same box; the filter sees
        // that event too, but its text is "," so it passes.
        if (k->text() == QLatin1String(".")) {
            auto *le = qobject_cast<QLineEdit *>(w);
            if (le && GetFieldRole(le) == FieldRole::Numeric) {
                QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
                QCoreApplication::sendEvent(le, &comma);
                return true;
            }
        }
        return false;
    }
};
} // namespace

void InstallFieldBehaviour()
{
    static FieldFilter *filter = nullptr;
    // One filter for the application: later calls, and any call before the QApplication exists, do
    // nothing.
    if (filter || !qApp)
        return;
    filter = new FieldFilter(qApp);
    qApp->installEventFilter(filter);
}

void SetFieldRole(QLineEdit *box, FieldRole role)
{
    box->setProperty(kRole, int(role));
}

FieldRole GetFieldRole(const QWidget *box)
{
    return FieldRole(box->property(kRole).toInt());
}

void SetKeepCaret(QWidget *box, bool keep) { box->setProperty(kKeepCaret, keep); }
void SetNoFocusColour(QWidget *box, bool none) { box->setProperty(kNoColour, none); }
void SetEnterKeepsKey(QWidget *box, bool keep) { box->setProperty(kEnterKeeps, keep); }
void SetCaretAtEnd(QWidget *box, bool atEnd) { box->setProperty(kCaretEnd, atEnd); }

void SetKeepMask(QLineEdit *box, KeepMask keep)
{
    box->setProperty(kKeepMask, int(keep));
    const FieldRole role = GetFieldRole(box);
    // Only Always on a date or time box without a mask acts here: the mask goes on at once with
    // signals blocked, so the box shows its blanks before it is ever entered; other settings act
    // when the box is left.
    if (keep != KeepMask::Always || !box->inputMask().isEmpty() || (role != FieldRole::Date && role != FieldRole::Time))
        return;
    const QSignalBlocker block(box);
    const QString text = box->text();
    box->setInputMask(role == FieldRole::Date ? kDateMask : kTimeMask);
    box->setText(text);
}

void PulsarTecla(int key)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    // The release goes to whichever widget has the focus after the press, since a Tab press moves
    // it; nothing is sent when no widget has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (QWidget *now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(now, &release);
    }
}

QString DateBoxText(const QLineEdit *box)
{
    const QString shown = box->displayText();
    // A mask with nothing typed reads as empty text; otherwise the shown text is returned as it
    // is, blanks included.
    if (!box->inputMask().isEmpty() && shown == kEmptyDate)
        return {};
    return shown;
}
