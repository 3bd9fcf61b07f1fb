/*
 * Routes file and colour choices through a replaceable function kept in a function-local static,
 * and falls back to Qt's dialogs when none is set.
 */
#include "ui/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {
FileChooser &fileChooser()
{
    static FileChooser c;
    return c;
}
ColorChooser &colorChooser()
{
    static ColorChooser c;
    return c;
}
} // namespace

QString ChooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &folder, const QString &filter)
{
    // A set chooser gets neither the parent nor the folder, only kind, title and filter.
    if (fileChooser())
        return fileChooser()(kind, title, filter);
    if (kind == FileChoice::Open)
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

std::optional<QColor> ChooseColor(QWidget *parent, const QColor &initial)
{
    if (colorChooser())
        return colorChooser()(initial);
    const QColor c = QColorDialog::getColor(initial, parent);
    // An invalid colour is getColor's answer on cancel.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// An empty function makes the test in ChooseFile false again.
void SetFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }
void SetColorChooser(ColorChooser chooser) { colorChooser() = std::move(chooser); }
