#include "masterdata/frmTareasTiposFicha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <limits>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
constexpr int kDesLength = 50;
constexpr int kObsLength = 250;

QString plain(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

frmTareasTiposFicha::frmTareasTiposFicha(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTareasTiposFicha"));

    fraDatos = new QGroupBox(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    txtId = new QLineEdit(QStringLiteral("0"), fraDatos);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->setReadOnly(true);
    txtId->setFixedWidth(Twips(1572));
    {
        QPalette p = txtId->palette();
        p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        txtId->setPalette(p);
    }
    SetNoFocusColour(txtId);
    SetKeepCaret(txtId);

    txtDes = new QLineEdit(fraDatos);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(kDesLength);
    txtDes->setFixedWidth(Twips(4452));

    QFont limitFont = font();
    limitFont.setPointSize(12);
    auto makeLimit = [&](const char *name) {
        auto *box = new QLineEdit(QStringLiteral("0"), fraDatos);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(limitFont);
        box->setFixedSize(Twips(1332), Twips(492));
        SetFieldRole(box, FieldRole::Numeric);
        return box;
    };
    txtMin = makeLimit("txtMin");
    txtMax = makeLimit("txtMax");

    txtObs = new QPlainTextEdit(fraDatos);
    txtObs->setObjectName(QStringLiteral("txtObs"));
    txtObs->setTabChangesFocus(true);
    txtObs->setMinimumHeight(Twips(900));
    SetKeepCaret(txtObs);
    connect(txtObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtObs->toPlainText();
        if (text.size() <= kObsLength)
            return;
        const QSignalBlocker block(txtObs);
        txtObs->setPlainText(text.left(kObsLength));
        txtObs->moveCursor(QTextCursor::End);
    });

    auto *labelMin = new QLabel(QStringLiteral("Valor MÍNIMO en notas"), fraDatos);
    labelMin->setWordWrap(true);
    labelMin->setFixedWidth(Twips(1332));
    auto *labelMax = new QLabel(QStringLiteral("Valor MÁXIMO en notas"), fraDatos);
    labelMax->setWordWrap(true);
    labelMax->setFixedWidth(Twips(1332));

    auto *grid = new QGridLayout(fraDatos);
    grid->setContentsMargins(Twips(120), Twips(60), Twips(120), Twips(120));
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Código"), fraDatos), 0, 0);
    grid->addWidget(txtId, 1, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Descripción"), fraDatos), 2, 0);
    grid->addWidget(txtDes, 3, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(labelMin, 0, 1, 2, 1, Qt::AlignBottom);
    grid->addWidget(txtMin, 2, 1, 2, 1, Qt::AlignTop);
    grid->addWidget(labelMax, 0, 2, 2, 1, Qt::AlignBottom);
    grid->addWidget(txtMax, 2, 2, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Observaciones"), fraDatos), 4, 0);
    grid->addWidget(txtObs, 5, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);
    connect(cmdAceptar, &QAbstractButton::clicked, this, &frmTareasTiposFicha::aceptar);
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(Twips(120), 0, Twips(120), Twips(120));
    main->setSpacing(Twips(105));
    main->addWidget(fraDatos, 1);
    main->addLayout(buttons);

    setTabOrder(txtDes, txtMin);
    setTabOrder(txtMin, txtMax);
    setTabOrder(txtMax, txtObs);
    setTabOrder(txtObs, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
    setTabOrder(cmdCancelar, txtId);

    setFixedSize(Twips(10584), Twips(4764));
}

void frmTareasTiposFicha::activate()
{
    ConfiguraForm();
    if (Estado == 0) {
        RunDb(this, [this] { txtId->setText(QString::number(fNuevoCodigo(QStringLiteral("tblTareasTipos"), QStringLiteral("Id")))); });
    } else {
        RunDb(this, [this] { CargarDatos(); });
    }
    txtDes->setFocus();
}

void frmTareasTiposFicha::CargarDatos()
{
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Des, Min, Max, Obs FROM tblTareasTipos WHERE Id = ?"), {Id});
    txtId->setText(QString::number(Id));
    if (rs.isEmpty())
        return;
    txtDes->setText(plain(rs.value(0, 1)));
    txtMin->setText(plain(rs.value(0, 2)));
    txtMax->setText(plain(rs.value(0, 3)));
    txtObs->setPlainText(plain(rs.value(0, 4)));
}

std::optional<qint16> frmTareasTiposFicha::limit(const QLineEdit *box)
{
    const auto v = ParseWhole(box->text());
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

bool frmTareasTiposFicha::ComprobaDatos()
{
    // All three checks run, each with its message; the focus ends on the last
    // box that failed.
    bool ok = true;
    if (txtDes->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga una descripción"));
        txtDes->setFocus();
        ok = false;
    }
    if (!limit(txtMin)) {
        ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
        txtMin->setFocus();
        ok = false;
    }
    if (!limit(txtMax)) {
        ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
        txtMax->setFocus();
        ok = false;
    }
    return ok;
}

void frmTareasTiposFicha::GuardarNova()
{
    Execute(QStringLiteral("INSERT INTO tblTareasTipos (Id, Des, Min, Max, Obs) VALUES (?, ?, ?, ?, ?)"),
            {txtId->text().toInt(), txtDes->text(), *limit(txtMin), *limit(txtMax), txtObs->toPlainText()});
}

void frmTareasTiposFicha::GuardarCambios()
{
    Execute(QStringLiteral("UPDATE tblTareasTipos SET Des = ?, Min = ?, Max = ?, Obs = ? WHERE Id = ?"),
            {txtDes->text(), *limit(txtMin), *limit(txtMax), txtObs->toPlainText(), Id});
}

void frmTareasTiposFicha::aceptar()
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
