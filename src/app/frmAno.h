#pragma once
// The school years: the list of year folders (double-click switches to one)
// and the creation of the next year from the current one.
#include "ui/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmAno : public Form
{
    Q_OBJECT
public:
    explicit frmAno(QWidget *parent = nullptr);

    QListWidget *lstInforma;
    QPushButton *cmdSalir;
    QGroupBox *fraCrear;
    QLabel *lblCrear;
    QLineEdit *txtAno;
    QPushButton *cmdCrear;

protected:
    void activate() override;

private:
    void CargarAnos();
    void switchTo(QListWidgetItem *item);
    void create();
};

// Shows the current year in the main window's caption.
void RefreshMainCaption();
