/*
 * Shows the configuration window: six buttons, each opening one master-data list as a modal
 * dialog, and two combo boxes choosing the printer for reports and for PDF. The combos are filled
 * on activation, except when the activation follows the closing of one of the lists, which the tag
 * field marks. The chosen positions are written to imp.ini once, through done(), whatever closes
 * the window.
 */
#include "app/frmConfiguracion.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Settings.h"
#include "masterdata/frmCursos.h"
#include "masterdata/frmEvaluaciones.h"
#include "masterdata/frmGrupos.h"
#include "masterdata/frmMaterias.h"
#include "masterdata/frmNiveles.h"
#include "masterdata/frmTareasTipos.h"
#include "reports/Printers.h"
#include "ui/Messages.h"

frmConfiguracion::frmConfiguracion(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmConfiguracion"));
    setWindowTitle(QStringLiteral("Configuración de Parámetros"));

    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(Twips(500));
        return b;
    };
    cmdNiveles = button("cmdNiveles", "&NIVELES");
    cmdCursos = button("cmdCursos", "&CURSOS");
    cmdGrupos = button("cmdGrupos", "&GRUPOS");
    cmdEvaluaciones = button("cmdEvaluaciones", "&EVALUACIONES");
    cmdMaterias = button("cmdMaterias", "&MATERIAS");
    cmdTareasTipos = button("cmdTareasTipos", "&TIPOS DE TAREAS");

    // Each call connects one button to a handler that opens its list type modally.
    opens<frmNiveles>(cmdNiveles);
    opens<frmCursos>(cmdCursos);
    opens<frmGrupos>(cmdGrupos);
    opens<frmEvaluaciones>(cmdEvaluaciones);
    opens<frmMaterias>(cmdMaterias);
    opens<frmTareasTipos>(cmdTareasTipos);

    auto *impresoras = new QGroupBox(QStringLiteral("Impresoras"), this);
    impresoras->setObjectName(QStringLiteral("fraImpresoras"));
    auto *printerGrid = new QGridLayout(impresoras);
    const char *labels[] = {"Informes", "PDF"};
    // Index 0 is the reports printer and index 1 the PDF printer, matching LeerImpresora(i == 1)
    // and the order written to imp.ini.
    for (int i = 0; i < 2; ++i) {
        auto *combo = new QComboBox(impresoras);
        combo->setObjectName(QStringLiteral("cmbImpresora%1").arg(i));
        combo->setMinimumWidth(Twips(4000));
        cmbImpresora << combo;
        printerGrid->addWidget(new QLabel(QLatin1String(labels[i]), impresoras), i, 0);
        printerGrid->addWidget(combo, i, 1);
    }
    printerGrid->setColumnStretch(1, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *lists = new QGridLayout;
    const QList<QPushButton *> buttons{cmdNiveles, cmdCursos, cmdGrupos, cmdEvaluaciones, cmdMaterias, cmdTareasTipos};
    for (int i = 0; i < buttons.size(); ++i)
        lists->addWidget(buttons[i], i / 3, i % 3);

    auto *main = new QVBoxLayout(this);
    main->addLayout(lists);
    main->addWidget(line);
    main->addWidget(impresoras);

    for (int i = 1; i < buttons.size(); ++i)
        setTabOrder(buttons[i - 1], buttons[i]);
    setTabOrder(cmdTareasTipos, cmbImpresora[0]);
    setTabOrder(cmbImpresora[0], cmbImpresora[1]);

    // At least Twips(7200) wide, and as tall as the layout needs.
    setFixedSize(sizeHint().expandedTo(QSize(Twips(7200), 0)));
}

void frmConfiguracion::activate()
{
    // Back from one of the lists: the printer lists keep what they show.
    if (tag == QLatin1String("A")) {
        // The mark is cleared, so the next activation loads the printers again.
        tag.clear();
        return;
    }
    CargarImpresoras();
}

void frmConfiguracion::CargarImpresoras()
{
    const QStringList names = PrinterNames();
    for (QComboBox *combo : cmbImpresora)
        combo->addItems(names);
    // A stored position outside the list, or not a number, leaves no choice.
    for (int i = 0; i < 2; ++i) {
        const int position = PrinterPositionFromSetting(LeerImpresora(i == 1));
        // For example, a stored position of 5 with three printers gives -1, so nothing is
        // selected.
        cmbImpresora[i]->setCurrentIndex(position >= 0 && position < names.size() ? position : -1);
    }
}

template <class List>
void frmConfiguracion::opens(QPushButton *button)
{
    // The tag keeps the printer lists as they are when the list closes.
    connect(button, &QPushButton::clicked, this, [this] {
        // Set before the list opens, so the activation that follows its closing is recognised.
        tag = QStringLiteral("A");
        // The list lives on the stack, only for the duration of OpenModal.
        List list(this);
        OpenModal(this, &list);
    });
}

void frmConfiguracion::done(int result)
{
    // Whatever closes the window, the chosen printers are written (-1: none).
    if (!m_guardado) {
        m_guardado = true;
        QString why;
        // currentIndex is -1 when no printer is chosen, and that value is written as is.
        if (!WriteSettingsFile(QStringLiteral("imp.ini"),
                               {QString::number(cmbImpresora[0]->currentIndex()),
                                QString::number(cmbImpresora[1]->currentIndex())},
                               &why))
            ShowError(this, QStringLiteral("No se puede escribir el archivo imp.ini: ") + why);
    }
    // The window closes even when the write failed and its error was shown.
    Form::done(result);
}
