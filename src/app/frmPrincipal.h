#pragma once
#include <QMainWindow>

// The main window: the only modeless window; the program ends with it.
class frmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmPrincipal(QWidget *parent = nullptr);
};
