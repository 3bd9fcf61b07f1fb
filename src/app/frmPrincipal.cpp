#include "app/frmPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "data/Connection.h"
#include "ui/Form.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

// ---------------------------------------------------------------------------
// Windows opened from the main window.
//
// To add a window: turn on its #include here and its line in wireWindows()
// below (each line is kept apart from its neighbours so that two people
// adding windows at the same time do not touch the same lines). Until its
// line is on, a button or menu item stays visible and disabled.
// ---------------------------------------------------------------------------
#include "app/frmAcercaDe.h"

#include "masterdata/frmNiveles.h"

#include "masterdata/frmCursos.h"

#include "masterdata/frmGrupos.h"

#include "masterdata/frmEvaluaciones.h"

#include "masterdata/frmTareasTipos.h"

#include "masterdata/frmMaterias.h"

#include "students/frmAlumnos.h"

#include "students/frmComunicacionRecibir.h"

#include "app/frmAno.h"

#include "app/frmCopiaPen.h"

#include "app/frmConfiguracion.h"

#include "app/frmColor.h"

#include "marks/frmTareas.h"

#include "marks/frmEstatisticas.h"

#include "diary/frmDiarioClase.h"

#include "diary/frmHorarios.h"

#include "tutoring/frmTutorias.h"

#include "tutoring/frmIncidencias.h"

namespace {
// An opener for a window class: a new instance each time, shown modally
// with the main window's pointer as the hourglass meanwhile.
template <class Window>
std::function<void()> opens(QWidget *opener)
{
    return [opener] {
        Window window(opener);
        OpenModal(opener, &window);
    };
}
} // namespace

void frmPrincipal::wireWindows()
{
    // One line per window: wire(button, menu item, opens<Window>(this)).
    // A menu item that does what a button does is wired with that button.
    wire(cmdMirtelo, mnuSairAcercaDe, opens<frmAcercaDe>(this));

    wire(nullptr, mnuArquivosNiv, opens<frmNiveles>(this));

    wire(nullptr, mnuArquivosCur, opens<frmCursos>(this));

    wire(nullptr, mnuAquivosGru, opens<frmGrupos>(this));

    wire(nullptr, mnuArquivosEval, opens<frmEvaluaciones>(this));

    wire(nullptr, mnuArquivosTipTar, opens<frmTareasTipos>(this));

    wire(nullptr, mnuAquivosMat, opens<frmMaterias>(this));

    wire(cmdAlumnos, nullptr, opens<frmAlumnos>(this));

    wire(cmdRecibirDatos, nullptr, opens<frmComunicacionRecibir>(this));

    wire(cmdAnos, mnuUtiAno, opens<frmAno>(this));

    wire(cmdCopiaSeg, mnuUtiCopias, opens<frmCopiaPen>(this));

    wire(cmdConfiguracion, mnuArquivosConfig, opens<frmConfiguracion>(this));

    wire(cmdCores, mnuUtiColor, opens<frmColor>(this));

    wire(cmdTareas, nullptr, opens<frmTareas>(this));

    wire(cmdGraficos, nullptr, opens<frmEstatisticas>(this));

    wire(cmdDiario, nullptr, opens<frmDiarioClase>(this));

    wire(cmdHorario, nullptr, opens<frmHorarios>(this));

    wire(cmdTitoria, nullptr, opens<frmTutorias>(this));

    wire(cmdIncidencias, nullptr, opens<frmIncidencias>(this));
}
// ---------------------------------------------------------------------------

namespace {
const QString kCaption = QStringLiteral("GESTIÓN DE ALUMNOS ## Curso ");
} // namespace

frmPrincipal::frmPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowIcon(ActionIcon(QStringLiteral("alumnos")));
    buildButtons();
    buildMenus();
    wireWindows();
    setYearCaption();
    resize(Twips(11000), Twips(9600));
}

void frmPrincipal::setYearCaption()
{
    setWindowTitle(kCaption + gAno);
}

void frmPrincipal::buildButtons()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("fondo"));
    setCentralWidget(central);
    central->installEventFilter(this);

    // The background picture sits behind the buttons, placed by hand so that
    // it keeps its distance from the bottom edge (placeBackground).
    imgFondo = new QLabel(central);
    imgFondo->setObjectName(QStringLiteral("imgFondo"));
    const QPixmap fondo(QStringLiteral(":/images/fondo.png"));
    imgFondo->setPixmap(fondo);
    imgFondo->resize(fondo.isNull() ? QSize(1, 1) : fondo.size());
    imgFondo->move(Twips(240), 0);
    imgFondo->lower();

    auto make = [this](const char *name, const char *caption, const char *icon) {
        auto *b = new PictureButton(QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(icon),
                                    this);
        b->setFixedSize(Twips(1800), Twips(1800));
        b->setEnabled(false); // until its window is wired
        return b;
    };
    cmdAlumnos = make("cmdAlumnos", "&ALUMNOS", "alumnos");
    cmdTareas = make("cmdTareas", "&TAREAS", "tareas");
    cmdIncidencias = make("cmdIncidencias", "&INCIDENCIAS", "incidencias");
    cmdAnos = make("cmdAnos", "CUR&SOS", "anos");
    cmdCopiaSeg = make("cmdCopiaSeg", "CO&PIA", "copia");
    cmdConfiguracion = make("cmdConfiguracion", "CON&FIGURACIÓN", "configuracion");
    cmdDiario = make("cmdDiario", "&DIARIO DE CLASE", "diario");
    cmdTitoria = make("cmdTitoria", "T&UTORIAS", "tutoria");
    cmdCores = make("cmdCores", "C&OLORES", "cores");
    cmdHorario = make("cmdHorario", "&HORARIO", "horario");
    cmdRecibirDatos = make("cmdRecibirDatos", "&RECIBIR DATOS", "recibir");
    cmdGraficos = make("cmdGraficos", "&ESTADÍSTICAS", "graficos");
    cmdMirtelo = make("cmdMirtelo", "&MIRTELO", "acerca");

    // These four share their letter with a menu (M, T, U, S). Alt with the
    // letter opens the menu, as desktop programs do; the buttons keep the
    // underline and are pressed by a click, or by Space when focused.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(cmdMirtelo), static_cast<QAbstractButton *>(cmdTareas),
                               static_cast<QAbstractButton *>(cmdTitoria), static_cast<QAbstractButton *>(cmdAnos)})
        b->setShortcut(QKeySequence());

    // Three framed groups; each grid cell is one button position.
    const int gap = Twips(120);
    auto group = [&](const char *name, const char *title, const QList<QList<QWidget *>> &rows) {
        auto *frame = new QFrame(central);
        frame->setObjectName(QString::fromUtf8(name));
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        auto *v = new QVBoxLayout(frame);
        v->setContentsMargins(gap, Twips(60), gap, gap);
        v->setSpacing(Twips(60));
        auto *label = new QLabel(QString::fromUtf8(title), frame);
        label->setObjectName(QStringLiteral("lbl") + QString::fromUtf8(title));
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.15);
        label->setFont(f);
        v->addWidget(label);
        auto *grid = new QGridLayout;
        grid->setSpacing(gap);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c])
                    grid->addWidget(rows[r][c], r, c);
                else
                    grid->addItem(new QSpacerItem(Twips(1800), Twips(1800)), r, c);
        v->addLayout(grid);
        return frame;
    };
    QFrame *maestros = group("fraMaestros", "Maestros", {{cmdAlumnos}, {cmdConfiguracion}, {cmdHorario}});
    QFrame *trabajos = group("fraTrabajos", "Trabajos",
                             {{cmdTareas, cmdIncidencias}, {cmdDiario, cmdTitoria}, {cmdRecibirDatos, cmdGraficos}});
    QFrame *utilidades = group("fraUtilidades", "Utilidades", {{cmdAnos, cmdCopiaSeg}, {cmdCores, nullptr},
                                                               {cmdMirtelo, nullptr}});

    auto *row = new QHBoxLayout;
    row->setSpacing(Twips(240));
    row->addWidget(maestros, 0, Qt::AlignTop);
    row->addWidget(trabajos, 0, Qt::AlignTop);
    row->addWidget(utilidades, 0, Qt::AlignTop);
    row->addStretch(1);

    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(Twips(240), Twips(240), Twips(240), Twips(240));
    outer->addLayout(row);
    outer->addStretch(1);
    // The window may be made smaller than its buttons; they are then cut off
    // at the edge rather than the window refusing to shrink.
    central->setMinimumSize(1, 1);

    // Tab order follows the button grid, row by row.
    QWidget *order[] = {cmdAlumnos, cmdTareas, cmdIncidencias, cmdAnos, cmdCopiaSeg, cmdConfiguracion, cmdDiario,
                        cmdTitoria, cmdCores, cmdHorario, cmdRecibirDatos, cmdGraficos, cmdMirtelo};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmPrincipal::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto menu = [bar](const char *name, const char *title) {
        QMenu *m = bar->addMenu(QString::fromUtf8(title));
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const char *text, bool enabled) {
        QAction *a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(name));
        a->setParent(this);
        a->setEnabled(enabled);
        return a;
    };
    QMenu *maestros = menu("mnuArquivos", "&MAESTROS");
    // The four items without an action of their own are enabled and do nothing.
    mnuArquivosAlu = item(maestros, "mnuArquivosAlu", "&1. Alumnos", true);
    mnuArquivosNiv = item(maestros, "mnuArquivosNiv", "&2. Niveles", false);
    mnuArquivosCur = item(maestros, "mnuArquivosCur", "&3. Cursos", false);
    mnuAquivosGru = item(maestros, "mnuAquivosGru", "&4. Grupos", false);
    mnuArquivosEval = item(maestros, "mnuArquivosEval", "&5. Evaluaciones", false);
    mnuArquivosTipTar = item(maestros, "mnuArquivosTipTar", "&6. Tipos de Tareas", false);
    mnuAquivosMat = item(maestros, "mnuAquivosMat", "&7. Materias", false);
    mnuArquivosConfig = item(maestros, "mnuArquivosConfig", "&8. Configuración", false);

    QMenu *trabajos = menu("mnuTraballos", "&TRABAJOS");
    mnuTraballosTar = item(trabajos, "mnuTraballosTar", "&1. Programar Tareas", true);
    mnuTraballosInc = item(trabajos, "mnuTraballosInc", "&2. Incidencias", true);
    mnuTraballosComunicaRecibir = item(trabajos, "mnuTraballosComunicaRecibir", "&3. Recibir datos", true);

    QMenu *utilidades = menu("mnuUti", "&UTILIDADES");
    mnuUtiCopias = item(utilidades, "mnuUtiCopias", "&2. Copias de Seguridad", false);
    mnuUtiAno = item(utilidades, "mnuUtiAno", "&3. Gestión de Años", false);
    mnuUtiColor = item(utilidades, "mnuUtiColor", "&4. Cambiar colores", false);

    QMenu *salir = menu("mnuSair", "&SALIR");
    mnuSairAcercaDe = item(salir, "mnuSairAcercaDe", "&1. Acerca de ...", false);
    mnuSairSair = item(salir, "mnuSairSair", "&2. Salir", true);
    // The same question as the window's Close command.
    connect(mnuSairSair, &QAction::triggered, this, &QWidget::close);
}

void frmPrincipal::wire(QAbstractButton *button, QAction *item, std::function<void()> open)
{
    if (button) {
        button->setEnabled(true);
        connect(button, &QAbstractButton::clicked, this, [open] { open(); });
    }
    if (item) {
        item->setEnabled(true);
        if (button)
            connect(item, &QAction::triggered, button, &QAbstractButton::click);
        else
            connect(item, &QAction::triggered, this, [open] { open(); });
    }
}

void frmPrincipal::closeEvent(QCloseEvent *event)
{
    if (!AskYesNo(this, QStringLiteral("¿Confirma que desea Salir?"), QStringLiteral("Atención!!"),
                  QMessageBox::Information)) {
        event->ignore();
        return;
    }
    CerrarConexion();
    event->accept();
    QCoreApplication::quit();
}

bool frmPrincipal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        placeBackground();
    return QMainWindow::eventFilter(watched, event);
}

void frmPrincipal::placeBackground()
{
    // The picture's lower edge stays 1000 twips above the bottom of the
    // window's client area; a very short window pushes it above the top.
    if (QWidget *c = centralWidget())
        imgFondo->move(imgFondo->x(), c->height() - imgFondo->height() - Twips(1000));
}

void frmPrincipal::keyPressEvent(QKeyEvent *event)
{
    // Enter on a focused button presses it, as in every other window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QAbstractButton *>(focusWidget()); b && b->isEnabled()) {
            b->click();
            event->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}
