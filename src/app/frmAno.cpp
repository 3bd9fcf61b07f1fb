/*
 * Runs the school-years window. Each activation reloads the list of year folders, a double-click
 * switches to the chosen year, and Crear creates a year from the typed name. Both actions delegate
 * the work to SwitchYear and CreateYear and only turn the returned status into a message, a focus
 * change or closing the window. After a successful switch or creation, every top-level main window
 * gets its caption refreshed before this window closes as accepted.
 */
#include "app/frmAno.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "app/Years.h"
#include "app/frmPrincipal.h"
#include "ui/Messages.h"

namespace {
const QString kAttention = QStringLiteral("Atención!!");
}

void RefreshMainCaption()
{
    // Searches the top-level widgets instead of holding a pointer, so it does nothing when no main
    // window is open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<frmPrincipal *>(w))
            main->setYearCaption();
}

frmAno::frmAno(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAno"));
    setWindowTitle(QStringLiteral("Cursos académicos"));

    lstInforma = new QListWidget(this);
    lstInforma->setObjectName(QStringLiteral("lstInforma"));
    cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    fraCrear = new QGroupBox(this);
    fraCrear->setObjectName(QStringLiteral("fraCrear"));
    lblCrear = new QLabel(QStringLiteral("Crear Curso"), fraCrear);
    lblCrear->setObjectName(QStringLiteral("lblCrear"));
    txtAno = new QLineEdit(fraCrear);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    // Same limit of 10 as YearNameProblem.
    txtAno->setMaxLength(10);
    cmdCrear = new QPushButton(QStringLiteral("&Crear"), fraCrear);
    cmdCrear->setObjectName(QStringLiteral("cmdCrear"));

    auto *frame = new QHBoxLayout(fraCrear);
    frame->addWidget(lblCrear);
    frame->addWidget(txtAno, 1);
    frame->addWidget(cmdCrear);

    auto *layout = new QGridLayout(this);
    // The list spans rows 0 and 1, and row 1 stretches, so the list grows while Salir stays at the
    // top.
    layout->addWidget(lstInforma, 0, 0, 2, 1);
    layout->addWidget(cmdSalir, 0, 1, Qt::AlignTop);
    layout->addWidget(fraCrear, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    lstInforma->setMinimumSize(Twips(3600), Twips(2400));
    cmdSalir->setMinimumWidth(Twips(1200));

    setTabOrder(lstInforma, cmdSalir);
    setTabOrder(cmdSalir, txtAno);
    setTabOrder(txtAno, cmdCrear);
    setCancelButton(cmdSalir);

    connect(cmdSalir, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(lstInforma, &QListWidget::itemDoubleClicked, this, &frmAno::switchTo);
    connect(cmdCrear, &QPushButton::clicked, this, &frmAno::create);
}

void frmAno::activate()
{
    // Reloaded on each activation, so years created elsewhere show up.
    CargarAnos();
}

void frmAno::CargarAnos()
{
    lstInforma->clear();
    lstInforma->addItems(ListYears(gRuta));
}

void frmAno::switchTo(QListWidgetItem *item)
{
    // Guards against a null item.
    if (!item)
        return;
    const QString name = item->text();
    const YearResult r = SwitchYear(name);
    switch (r.status) {
    case YearStatus::Done:
        RefreshMainCaption();
        closeForm(QDialog::Accepted);
        return;
    case YearStatus::Missing:
        ShowError(this, QStringLiteral("El curso ") + name + QStringLiteral(" no existe"), kAttention);
        // Focus moves to the text box, so another name can be typed.
        txtAno->setFocus();
        return;
    case YearStatus::NotYear:
        ShowError(this, QStringLiteral("No se puede abrir el curso ") + name + QStringLiteral(":\n") + r.error,
                  kAttention);
        return;
    // Covers Failed and any other status, all with the reason from SwitchYear.
    default:
        ShowError(this, QStringLiteral("No se ha podido cambiar al curso ") + name + QStringLiteral(":\n") + r.error);
        return;
    }
}

void frmAno::create()
{
    // CreateYear copies and compacts on the GUI thread, so the wait cursor shows until it returns;
    // it is cleared before any message appears.
    setCursor(Qt::WaitCursor);
    const QString name = txtAno->text();
    const YearResult r = CreateYear(name);
    unsetCursor();
    switch (r.status) {
    case YearStatus::Done:
        break;
    case YearStatus::EmptyName:
        ShowNotice(this, QStringLiteral("Ponga un curso"));
        txtAno->setFocus();
        return;
    case YearStatus::BadName:
        ShowError(this, r.error);
        txtAno->setFocus();
        return;
    case YearStatus::Exists:
        ShowError(this, QStringLiteral("Este curso ya está creado"), kAttention);
        return;
    case YearStatus::CompactFailed:
        // The new year is open, emptied; only its compaction is missing.
        ShowWarning(this,
                    QStringLiteral("Compactación non completada. ") +
                        QStringLiteral("Asegúrese de que la BD no está abierta. "),
                    QStringLiteral("Error de Compactación"));
        // The new year is already open, so this still falls through to refresh the caption and
        // close.
        break;
    default:
        ShowError(this, QStringLiteral("No se ha podido crear el curso ") + name + QStringLiteral(":\n") + r.error);
        return;
    }
    RefreshMainCaption();
    closeForm(QDialog::Accepted);
}
