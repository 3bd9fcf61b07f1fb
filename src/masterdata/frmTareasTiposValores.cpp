#include "masterdata/frmTareasTiposValores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "masterdata/CatalogRecord.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmTareasTiposValores::frmTareasTiposValores(QWidget *parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frmTareasTiposValores"));

    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    txtId = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setReadOnly(true);
    txtId->setFixedWidth(Twips(1452));
    {
        QPalette p = txtId->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        txtId->setPalette(p);
    }
    SetNoFocusColour(txtId);
    SetKeepCaret(txtId);

    cmbAvaliacion = new QComboBox(fraDatos);
    cmbAvaliacion->setObjectName(QStringLiteral("cmbAvaliacion"));
    cmbAvaliacion->setEditable(false);
    cmbAvaliacion->setFixedWidth(Twips(3372));
    cmbAvaliacion->installEventFilter(this);

    txtValor = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    txtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValor->setFixedWidth(Twips(1812));
    SetFieldRole(txtValor, FieldRole::Numeric);

    auto *labelValor = new QLabel(QStringLiteral("Valor"), fraDatos);
    labelValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout(fraDatos);
    grid->addWidget(new QLabel(QStringLiteral("Identificador"), fraDatos), 0, 0);
    grid->addWidget(txtId, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Avaliación"), fraDatos), 0, 1);
    grid->addWidget(cmbAvaliacion, 1, 1);
    grid->addWidget(labelValor, 0, 2);
    grid->addWidget(txtValor, 1, 2);
    grid->setColumnStretch(1, 1);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);
    connect(cmdAceptar, &QAbstractButton::clicked, this, &frmTareasTiposValores::aceptar);
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(fraDatos);
    main->addLayout(buttons);

    setTabOrder(txtId, cmbAvaliacion);
    setTabOrder(cmbAvaliacion, txtValor);
    setTabOrder(txtValor, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    setFixedSize(Twips(7452), Twips(2520));
    CentreOnScreen(this);
}

bool frmTareasTiposValores::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the evaluation list moves on to the value.
    if (watched == cmbAvaliacion && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PulsarTecla(Qt::Key_Tab);
            return true;
        }
    }
    return RecordForm::eventFilter(watched, event);
}

void frmTareasTiposValores::activate()
{
    ConfiguraForm();
    RunDb(this, [this] {
        CargarEvaluaciones();
        if (Estado == 0)
            txtId->setText(QString::number(fNuevoCodigo(QStringLiteral("tblTareasTiposValor"), QStringLiteral("Id"))));
        else
            CargarDatos();
    });
    cmbAvaliacion->setFocus();
}

void frmTareasTiposValores::CargarEvaluaciones()
{
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Des FROM tblEvaluaciones ORDER BY Id"));
    cmbAvaliacion->clear();
    for (const QVariantList &row : rs.rows)
        cmbAvaliacion->addItem(row.at(1).toString(), row.at(0));
    cmbAvaliacion->setCurrentIndex(rs.isEmpty() ? -1 : 0);
}

void frmTareasTiposValores::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT tblTareasTiposValor.Valor, tblEvaluaciones.Des AS Aval "
                                               "FROM tblTareasTiposValor INNER JOIN tblEvaluaciones "
                                               "ON tblTareasTiposValor.IdEval = tblEvaluaciones.Id "
                                               "WHERE tblTareasTiposValor.Id = ?"),
                                {Id});
    txtId->setText(QString::number(Id));
    if (rs.isEmpty())
        return;
    // The evaluation is found again by its name: with two equal names the
    // first one in key order is taken.
    const int index = cmbAvaliacion->findText(rs.value(0, 1).toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        cmbAvaliacion->setCurrentIndex(index);
    const QVariant v = rs.value(0, 0);
    txtValor->setText(v.isNull() ? QStringLiteral("0") : v.toString());
}

std::optional<qint32> frmTareasTiposValores::valor() const
{
    const auto v = ParseWhole(txtValor->text());
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*v);
}

bool frmTareasTiposValores::ComprobaDatos()
{
    if (!valor()) {
        ShowNotice(this, QStringLiteral("Ponga un valor correcto"));
        txtValor->setText(QStringLiteral("0"));
        txtValor->setFocus();
        txtValor->selectAll();
        return false;
    }
    // A weight belongs to an evaluation: without one there is nothing to store.
    if (cmbAvaliacion->currentIndex() < 0) {
        ShowNotice(this, QStringLiteral("Elija una evaluación"));
        cmbAvaliacion->setFocus();
        return false;
    }
    return true;
}

void frmTareasTiposValores::GuardarNova()
{
    Execute(QStringLiteral("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {txtId->text().toInt(), IdTareaTipo, cmbAvaliacion->currentData(), IdMat, IdGrupo, *valor()});
}

void frmTareasTiposValores::GuardarCambios()
{
    Execute(QStringLiteral("UPDATE tblTareasTiposValor SET IdEval = ?, Valor = ? WHERE Id = ?"),
            {cmbAvaliacion->currentData(), *valor(), Id});
}

void frmTareasTiposValores::aceptar()
{
    if (!ComprobaDatos())
        return;
    const bool saved = RunDb(this, [this] {
        if (Estado == 0)
            GuardarNova();
        else
            GuardarCambios();
    });
    if (saved)
        closeForm(QDialog::Accepted);
}
