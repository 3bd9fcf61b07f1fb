/*
 * A modal window that copies the current year's data to a chosen drive, or restores it from there.
 * The constructor fills the drive list from ListDrives and connects the buttons. activate selects
 * the last drive, and showPath puts that drive's backup folder for gAno in the read-only box. copy
 * and restore both refuse when that box is empty and ask for confirmation. They then show a red
 * notice, repainted before the blocking MakeBackup or RestoreBackup call, which turns green on
 * success or is hidden behind an error message.
 */
#include "app/frmCopiaPen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Backup.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "ui/Messages.h"

frmCopiaPen::frmCopiaPen(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCopiaPen"));
    setWindowTitle(QStringLiteral("Copia de Seguridad"));

    lblUnidad = new QLabel(QStringLiteral("Unidad"), this);
    lblUnidad->setObjectName(QStringLiteral("lblUnidad"));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    lblUnidad->setBuddy(Drive1);
    lblRuta = new QLabel(QStringLiteral("Destino u Origen para los datos:"), this);
    lblRuta->setObjectName(QStringLiteral("lblRuta"));
    txtRuta = new QPlainTextEdit(this);
    txtRuta->setObjectName(QStringLiteral("txtRuta"));
    txtRuta->setReadOnly(true);
    txtRuta->setTabChangesFocus(true);
    txtRuta->setFixedHeight(Twips(900));
    lblInforma = new QLabel(this);
    lblInforma->setObjectName(QStringLiteral("lblInforma"));
    lblInforma->setAlignment(Qt::AlignCenter);
    QFont bold = lblInforma->font();
    bold.setBold(true);
    lblInforma->setFont(bold);
    // The notice's line is kept while it is hidden, so the window does not
    // change size when an operation starts.
    QSizePolicy keep = lblInforma->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblInforma->setSizePolicy(keep);
    lblInforma->hide();
    cmdRealizar = new QPushButton(QStringLiteral("&Copiar"), this);
    cmdRealizar->setObjectName(QStringLiteral("cmdRealizar"));
    cmdRecuperar = new QPushButton(QStringLiteral("&Recuperar"), this);
    cmdRecuperar->setObjectName(QStringLiteral("cmdRecuperar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Salir"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));

    // Each drive's label is shown and its root is kept as item data, which chosenRoot reads back.
    for (const Drive &d : ListDrives())
        Drive1->addItem(d.label, d.root);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblUnidad, 0, 0);
    layout->addWidget(Drive1, 1, 0);
    layout->addWidget(lblRuta, 2, 0);
    layout->addWidget(txtRuta, 3, 0);
    layout->addWidget(lblInforma, 4, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRealizar);
    buttons->addWidget(cmdRecuperar);
    buttons->addWidget(cmdCerrar);
    layout->addLayout(buttons, 5, 0);
    setMinimumWidth(Twips(5400));

    setTabOrder(Drive1, txtRuta);
    setTabOrder(txtRuta, cmdRealizar);
    setTabOrder(cmdRealizar, cmdRecuperar);
    setTabOrder(cmdRecuperar, cmdCerrar);

    // "&Salir" is the only way out.
    QuitaBotonCerrar();

    // Connected only after the list is filled, so adding the first item, which moves the index
    // from -1 to 0, does not call showPath during construction.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { showPath(); });
    connect(cmdRealizar, &QPushButton::clicked, this, &frmCopiaPen::copy);
    connect(cmdRecuperar, &QPushButton::clicked, this, &frmCopiaPen::restore);
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { closeForm(); });
}

void frmCopiaPen::activate()
{
    // With no drives the path box stays empty, so copy and restore refuse with "No ha especificado
    // una ruta". With three drives, index 2 is chosen.
    if (Drive1->count() > 0) {
        Drive1->setCurrentIndex(Drive1->count() - 1);
        showPath();
    }
}

QString frmCopiaPen::chosenRoot() const
{
    // The index is -1 when nothing is selected, which gives an empty root.
    return Drive1->currentIndex() < 0 ? QString() : Drive1->currentData().toString();
}

void frmCopiaPen::showPath()
{
    const QString root = chosenRoot();
    // An empty root leaves the box empty, which is the emptiness copy and restore check for.
    txtRuta->setPlainText(root.isEmpty() ? QString() : QDir::toNativeSeparators(BackupFolder(root, gAno)));
}

void frmCopiaPen::notice(const QString &text, bool done)
{
    lblInforma->setText(text);
    QPalette p = lblInforma->palette();
    // Green (0,128,0) marks a finished operation and red an operation still running.
    p.setColor(QPalette::WindowText, done ? QColor(0, 128, 0) : QColor(255, 0, 0));
    lblInforma->setPalette(p);
    lblInforma->show();
    // The notice must be on screen before the copy holds the window.
    lblInforma->repaint();
    // Input events are excluded, so pending paints are handled but clicks cannot start a second
    // operation before the blocking call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmCopiaPen::copy()
{
    if (txtRuta->toPlainText().isEmpty()) {
        ShowError(this, QStringLiteral("No ha especificado una ruta"));
        return;
    }
    // On Cancel the copy is skipped, but the current directory is still reset below.
    if (AskOkCancel(this, QStringLiteral("Se copiarán los datos a la unidad indicada\n"
                                         "Asegúrese de que hay un disco en la unidad correspondente"))) {
        notice(QStringLiteral("Espere un momento ..."), false);
        setCursor(Qt::WaitCursor);
        // The call blocks until it returns, with the wait cursor shown meanwhile.
        const BackupResult r = MakeBackup(chosenRoot());
        unsetCursor();
        if (r.ok()) {
            notice(QStringLiteral("La copia se ha completado"), true);
        } else {
            // Hidden, the notice keeps its line, so the window does not change size.
            lblInforma->hide();
            ShowError(this, QStringLiteral("No se ha podido hacer la copia de seguridad:\n") + r.error);
        }
    }
    // Reached after a confirmed or cancelled copy, but not after the empty-path return.
    QDir::setCurrent(ProgramFolder());
}

void frmCopiaPen::restore()
{
    if (txtRuta->toPlainText().isEmpty()) {
        ShowError(this, QStringLiteral("No ha especificado una ruta"));
        return;
    }
    // A No answer resets the current directory and returns without touching any data.
    if (!AskYesNo(this,
                  QStringLiteral("¡ A T E N C I Ó N !\n"
                                 "Los datos actuales del curso serán sustituidos\n"
                                 "por los de la copia de seguridad.\n"
                                 "¿Desea continuar?"),
                  {}, QMessageBox::Critical)) {
        QDir::setCurrent(ProgramFolder());
        return;
    }
    notice(QStringLiteral("Espere un momento ..."), false);
    setCursor(Qt::WaitCursor);
    const BackupResult r = RestoreBackup(chosenRoot());
    unsetCursor();
    // Done, NoData and BadBackup get their own messages, and every other status gets the generic
    // one.
    switch (r.status) {
    case BackupStatus::Done:
        notice(QStringLiteral("La recuperación se ha completado"), true);
        break;
    case BackupStatus::NoData:
        lblInforma->hide();
        // Finding no data is reported as a plain notice, not an error.
        ShowNotice(this, QStringLiteral("No se encontraron datos en la unidad indicada"));
        return;
    case BackupStatus::BadBackup:
        lblInforma->hide();
        ShowError(this, QStringLiteral("La copia de seguridad de la unidad indicada no se puede recuperar:\n") +
                            r.error);
        break;
    default:
        lblInforma->hide();
        ShowError(this, QStringLiteral("No se ha podido recuperar la copia de seguridad:\n") + r.error);
        break;
    }
    QDir::setCurrent(ProgramFolder());
}
