#pragma once
// File and colour choices go through here (Qt's own dialogs), so tests can
// answer them headless.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum class FileChoice { Open, Save };

// The chosen path, or an empty text when the user cancels.
// filter is Qt's form: "Ficheiros alumnos (*.alu);;Todos (*.*)".
QString ChooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &folder,
                   const QString &filter);
// The chosen colour, or nothing when the user cancels.
std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initial);

// Test seams; nullptr restores the real dialogs.
using FileChooser = std::function<QString(FileChoice kind, const QString &title, const QString &filter)>;
using ColorChooser = std::function<std::optional<QColor>(const QColor &initial)>;
void SetFileChooser(FileChooser chooser);
void SetColorChooser(ColorChooser chooser);
