/*
 * Declares the backup window. Its widgets are public, while the chosen drive root, the notice and
 * the copy and restore handlers are private.
 */
#pragma once
// Backup of the current year to a drive, and its restore.
#include "ui/Form.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmCopiaPen : public Form
{
    Q_OBJECT
public:
    explicit frmCopiaPen(QWidget *parent = nullptr);

    QLabel *lblUnidad;
    // Each item's data is the drive's root path.
    QComboBox *Drive1;
    QLabel *lblRuta;
    QPlainTextEdit *txtRuta;
    QLabel *lblInforma;
    QPushButton *cmdRealizar;
    QPushButton *cmdRecuperar;
    QPushButton *cmdCerrar;

protected:
    void activate() override;

private:
    QString chosenRoot() const;
    void showPath();
    void notice(const QString &text, bool done);
    void copy();
    void restore();
};
