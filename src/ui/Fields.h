#pragma once
// Field behaviour shared by every window, done by one application-wide event
// filter: a text box that gets the focus takes gColor and selects its text,
// and turns white when it loses it; Enter in a single-line box moves to the
// next field (PulsarTecla with Tab); "." becomes "," in numeric boxes; date
// and time boxes carry their mask only while they have the focus.
#include <QString>

class QLineEdit;
class QWidget;

// Installs the filter on the application (once; later calls do nothing).
void InstallFieldBehaviour();

enum class FieldRole { Text, Numeric, Date, Time };
void SetFieldRole(QLineEdit *box, FieldRole role);
FieldRole GetFieldRole(const QWidget *box);

// Exceptions some windows make.
void SetKeepCaret(QWidget *box, bool keep = true);          // focus does not select the text
void SetNoFocusColour(QWidget *box, bool none = true);      // focus does not take gColor
void SetEnterKeepsKey(QWidget *box, bool keep = true);      // Enter reaches the box itself
// Focus puts the caret at the end of the text, nothing selected (Qt's own
// select-all on Tab included).
void SetCaretAtEnd(QWidget *box, bool atEnd = true);

// When a date or time box keeps its mask after losing the focus: never (the
// default: its text alone stays, an untouched box empties), when left
// untouched (it shows "__:__" again), or always (set at once, so the box
// shows "__/__/____" before it is ever entered).
enum class KeepMask { Never, WhenUntouched, Always };
void SetKeepMask(QLineEdit *box, KeepMask keep);

// Synthesises one press and release of the key on the focused widget.
void PulsarTecla(int key);

// The text of a date box as the user sees it: a half-typed date keeps its
// template characters ("12/0_/____") so that it fails the date check; a box
// left untouched reads as "".
QString DateBoxText(const QLineEdit *box);
