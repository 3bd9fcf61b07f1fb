#pragma once
#include <QMainWindow>
#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class PictureButton;

// The main window: the only modeless window; the program ends with it.
// Thirteen picture buttons in three groups and a menu bar; each button and
// each working menu item opens one window modally.
class frmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmPrincipal(QWidget *parent = nullptr);

    // The caption, "GESTIÓN DE ALUMNOS ## Curso " + gAno; the year window
    // calls it again after a year switch or creation.
    void setYearCaption();

    // Buttons.
    PictureButton *cmdAlumnos = nullptr;
    PictureButton *cmdTareas = nullptr;
    PictureButton *cmdIncidencias = nullptr;
    PictureButton *cmdAnos = nullptr;
    PictureButton *cmdCopiaSeg = nullptr;
    PictureButton *cmdConfiguracion = nullptr;
    PictureButton *cmdDiario = nullptr;
    PictureButton *cmdTitoria = nullptr;
    PictureButton *cmdCores = nullptr;
    PictureButton *cmdHorario = nullptr;
    PictureButton *cmdRecibirDatos = nullptr;
    PictureButton *cmdGraficos = nullptr;
    PictureButton *cmdMirtelo = nullptr;

    // Menu items.
    QAction *mnuArquivosAlu = nullptr;
    QAction *mnuArquivosNiv = nullptr;
    QAction *mnuArquivosCur = nullptr;
    QAction *mnuAquivosGru = nullptr;
    QAction *mnuArquivosEval = nullptr;
    QAction *mnuArquivosTipTar = nullptr;
    QAction *mnuAquivosMat = nullptr;
    QAction *mnuArquivosConfig = nullptr;
    QAction *mnuTraballosTar = nullptr;
    QAction *mnuTraballosInc = nullptr;
    QAction *mnuTraballosComunicaRecibir = nullptr;
    QAction *mnuUtiCopias = nullptr;
    QAction *mnuUtiAno = nullptr;
    QAction *mnuUtiColor = nullptr;
    QAction *mnuSairAcercaDe = nullptr;
    QAction *mnuSairSair = nullptr;

    QLabel *imgFondo = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildButtons();
    void buildMenus();
    void wireWindows();
    // Enables `button` and `item` (either may be nullptr) and makes both run
    // `open`; an item that does what a button does runs the button's handler.
    void wire(QAbstractButton *button, QAction *item, std::function<void()> open);
    void placeBackground();
};
