#pragma once
#include "ui/Form.h"

class QLabel;

// The about box: the program's name and texts over a picture as wide as
// the window. A click on the picture opens the project's web page; the box
// has no button and closes with its own Close command.
class frmAcercaDe : public Form
{
    Q_OBJECT
public:
    explicit frmAcercaDe(QWidget *parent = nullptr);

    // The page the picture opens.
    static QUrl projectPage();

    QLabel *Image1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
