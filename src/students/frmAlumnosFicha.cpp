/*
 * Record window for one student: a four-tab set whose first tab holds the personal data, and a bar
 * of seven buttons below it. Estado picks the mode: 0 takes a new key on activation and inserts on
 * save, 1 loads the row with key Id and updates it, and 2 opens on the marks tab with the bar
 * disabled and refuses to save. On activation the group combo is loaded once, then the student's
 * row. Guardar runs both checks before writing fieldValues, whose order matches the column lists
 * of the INSERT and the UPDATE. The combo's entries and m_grupoIds are parallel lists, so an
 * entry's index gives its group key.
 */
#include "students/frmAlumnosFicha.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "data/Funciones.h"
#include "data/Numbers.h"
#include "students/Students.h"
#include "ui/Choosers.h"
#include "ui/Fields.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Returns a copy of the widget's font at another point size; the widget itself is left unchanged.
QFont pointFont(QWidget *w, int points)
{
    QFont f = w->font();
    f.setPointSize(points);
    return f;
}

// A control with its caption just above it, at the same left. A caption
// wider than its control (a larger font) widens the place instead of being cut.
QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control, int widthTwips)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *label = new QLabel(caption, box);
    label->setMinimumHeight(Twips(240));
    v->addWidget(label);
    // Reparenting here lets buildPersonalData create its controls without a parent.
    control->setParent(box);
    control->setFixedWidth(Twips(widthTwips));
    v->addWidget(control, 0, Qt::AlignLeft);
    box->setFixedWidth(std::max(Twips(widthTwips), label->sizeHint().width()));
    return box;
}

// One entry of a field row: its caption, its control and the control's width in twips.
struct Place
{
    QString caption;
    QWidget *control;
    int widthTwips;
};

// One row of the personal-data frame: its controls side by side from the
// frame's left (120), 108 apart, each under its caption. The row is as tall
// as the step from its captions to the next row's, so each row starts at the
// same height whatever the style makes of the boxes.
QWidget *fieldRow(QWidget *parent, int stepTwips, std::initializer_list<Place> places)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(Twips(120), 0, 0, 0);
    h->setSpacing(Twips(108));
    for (const Place &p : places)
        h->addWidget(labelled(row, p.caption, p.control, p.widthTwips), 0, Qt::AlignTop);
    h->addStretch();
    row->setMinimumHeight(Twips(stepTwips));
    // Fixed vertically, so spare height in the frame goes to the closing stretch and not between
    // rows.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return row;
}
} // namespace

frmAlumnosFicha::frmAlumnosFicha(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAlumnosFicha"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(14328), Twips(8448));

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    main->setSpacing(Twips(80));

    sstDatos = new QTabWidget(this);
    sstDatos->setObjectName(QStringLiteral("sstDatos"));
    // The pages get no parent here; addTab makes the tab widget their parent.
    tabDatos = new QWidget;
    tabDatos->setObjectName(QStringLiteral("tabDatos"));
    tabNotas = new QWidget;
    tabNotas->setObjectName(QStringLiteral("tabNotas"));
    tabRecuperaciones = new QWidget;
    tabRecuperaciones->setObjectName(QStringLiteral("tabRecuperaciones"));
    tabGrafico = new QWidget;
    tabGrafico->setObjectName(QStringLiteral("tabGrafico"));
    sstDatos->addTab(tabDatos, QStringLiteral("DATOS PERSONALES"));
    sstDatos->addTab(tabNotas, QStringLiteral("NOTAS"));
    sstDatos->addTab(tabRecuperaciones, QStringLiteral("RECUPERACIONES"));
    sstDatos->addTab(tabGrafico, QStringLiteral("GRÁFICO"));
    // The pages of the other tabs start empty; setupOtherTabs() fills them.
    for (QWidget *page : {tabNotas, tabRecuperaciones, tabGrafico}) {
        auto *v = new QVBoxLayout(page);
        v->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    }
    main->addWidget(sstDatos, 1);

    // Both must run before the focus order below, which names their controls.
    buildPersonalData();
    buildButtonBar();
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(Twips(120), 0, 0, 0);
    bar->addWidget(fraBotones);
    bar->addStretch();
    main->addLayout(bar);

    // Focus order: the fields, then the buttons; the last two buttons come
    // after the other tabs' controls.
    QList<QWidget *> order{txtNom,    txtApe,   mskFecNac,  mskFecMat, cmbGrupo,   txtDir,      txtCP,
                           txtPob,    txtPro,   txtPais,    txtMailAlu, txtPai,    txtTelPai,   txtMailPai,
                           txtNai,    txtTelNai, txtMailNai, txtObs,    cmdAceptar, cmdCancelar, cmdAnterior,
                           cmdSeguinte, cmdBuscar};
    // Each pair links one control to the next, so focus passes along the list in one chain from
    // txtNom to cmdBuscar.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    setCancelButton(cmdCancelar);
    // Changing the tab lays out the tab now in front.
    connect(sstDatos, &QTabWidget::currentChanged, this, [this] { layoutTabInFront(); });

    setupOtherTabs();
}

frmAlumnosFicha::~frmAlumnosFicha() = default;

void frmAlumnosFicha::buildPersonalData()
{
    auto *outer = new QGridLayout(tabDatos);
    outer->setContentsMargins(0, 0, 0, 0);
    fraDatos = new QFrame(tabDatos);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    fraDatos->setFrameShape(QFrame::Box);
    fraDatos->setFixedSize(Twips(12492), Twips(6372));
    // Centred in the tab whatever the window's size.
    outer->addWidget(fraDatos, 1, 1);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 1);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);

    const struct
    {
        QLineEdit **box;
        const char *name;
        int maxLength; // 0: none
    } boxes[] = {{&txtNom, "txtNom", kMaxNom},     {&txtApe, "txtApe", kMaxApe},
                 {&mskFecNac, "mskFecNac", 0},    {&mskFecMat, "mskFecMat", 0},
                 {&txtDir, "txtDir", 100},        {&txtCP, "txtCP", 6},
                 {&txtPob, "txtPob", 80},         {&txtPro, "txtPro", 80},
                 {&txtPais, "txtPais", 80},       {&txtMailAlu, "txtMailAlu", 100},
                 {&txtPai, "txtPai", 100},        {&txtTelPai, "txtTelPai", 20},
                 {&txtMailPai, "txtMailPai", 100}, {&txtNai, "txtNai", 100},
                 {&txtTelNai, "txtTelNai", 20},   {&txtMailNai, "txtMailNai", 100}};
    // Each box is created and stored through the pointer to its member, so the table both builds
    // the boxes and names them.
    for (const auto &b : boxes) {
        *b.box = new QLineEdit;
        (*b.box)->setObjectName(QLatin1String(b.name));
        if (b.maxLength > 0)
            (*b.box)->setMaxLength(b.maxLength);
    }
    // Name and surnames use 12 points, with taller boxes to fit.
    for (QLineEdit *name : {txtNom, txtApe}) {
        name->setFont(pointFont(name, 12));
        name->setFixedHeight(Twips(528));
    }
    SetFieldRole(mskFecNac, FieldRole::Date);
    SetFieldRole(mskFecMat, FieldRole::Date);
    cmbGrupo = new QComboBox;
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    // The combo is not editable, so a group can only be chosen from the list.
    cmbGrupo->setEditable(false);
    // Through eventFilter, Return and Enter in the combo act as a Tab.
    cmbGrupo->installEventFilter(this);
    // At most kMaxObs characters: what goes beyond is dropped from what was
    // just typed or pasted, the rest of the text and the caret kept.
    txtObs = new MemoBox(QStringLiteral("txtObs"), kMaxObs);
    txtObs->setFixedHeight(Twips(732));
    // The remarks take the focus colour but keep the caret where it was.
    SetKeepCaret(txtObs);

    imgFoto = new QLabel;
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFrameShape(QFrame::Box);
    // The picture is stretched to the label's fixed size, whatever its proportions.
    imgFoto->setScaledContents(true);
    imgFoto->setFixedSize(Twips(2172), Twips(1932));
    imgFoto->setToolTip(QStringLiteral("Doble click para insertar foto"));
    // Through eventFilter, a double-click on the photo opens the file chooser.
    imgFoto->installEventFilter(this);

    auto *v = new QVBoxLayout(fraDatos);
    v->setContentsMargins(0, Twips(120), 0, 0);
    v->setSpacing(0);

    // Rows 1 and 2, with the photo at their right (240 from the frame's right).
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, Twips(240), 0);
    top->setSpacing(0);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    // Each row's step is its height in twips: 1080 here, 960 for the dates row, 720 for the rows
    // below and 972 for the remarks.
    names->addWidget(fieldRow(fraDatos, 1080, {{QStringLiteral("Nombre"), txtNom, 3252},
                                                {QStringLiteral("Apellidos"), txtApe, 6372}}));
    names->addWidget(fieldRow(fraDatos, 960, {{QStringLiteral("Fecha Nacimiento"), mskFecNac, 1452},
                                               {QStringLiteral("Fecha Matrícula"), mskFecMat, 1452},
                                               {QStringLiteral("Grupo"), cmbGrupo, 4572}}));
    top->addLayout(names, 1);
    // The photo starts 120 twips below the top of the first row, and the stretch under it keeps it
    // there.
    auto *photo = new QVBoxLayout;
    photo->setContentsMargins(0, Twips(120), 0, 0);
    photo->addWidget(imgFoto);
    photo->addStretch();
    top->addLayout(photo);
    v->addLayout(top);

    v->addWidget(fieldRow(fraDatos, 720, {{QStringLiteral("Dirección"), txtDir, 6372},
                                           {QStringLiteral("Código Postal"), txtCP, 1212},
                                           {QStringLiteral("Población"), txtPob, 4332}}));
    v->addWidget(fieldRow(fraDatos, 720, {{QStringLiteral("Provincia"), txtPro, 3372},
                                           {QStringLiteral("País"), txtPais, 3612},
                                           {QStringLiteral("Correo electrónico"), txtMailAlu, 4932}}));
    // The line between the student's data and the parents'.
    auto *line = new QFrame(fraDatos);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(Twips(120));
    v->addWidget(line);
    v->addWidget(fieldRow(fraDatos, 720, {{QStringLiteral("Padre"), txtPai, 5772},
                                           {QStringLiteral("Madre"), txtNai, 6252}}));
    v->addWidget(fieldRow(fraDatos, 720, {{QStringLiteral("Teléfono"), txtTelPai, 1332},
                                           {QStringLiteral("Correo electrónico"), txtMailPai, 4332},
                                           {QStringLiteral("Teléfono"), txtTelNai, 1332},
                                           {QStringLiteral("Correo electrónico"), txtMailNai, 4812}}));
    v->addWidget(fieldRow(fraDatos, 972, {{QStringLiteral("Observaciones"), txtObs, 12132}}));
    // The closing stretch takes any height that the fixed rows leave.
    v->addStretch();
}

void frmAlumnosFicha::buildButtonBar()
{
    fraBotones = new QFrame(this);
    fraBotones->setObjectName(QStringLiteral("fraBotones"));
    fraBotones->setFixedSize(Twips(13332), Twips(1212));
    auto *h = new QHBoxLayout(fraBotones);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const struct
    {
        PictureButton **button;
        const char *name;
        QString caption;
        const char *icon;
        int widthTwips;
        int gapTwips; // from the button before
        std::function<void()> click;
    } buttons[] = {
        {&cmdAceptar, "cmdAceptar", QStringLiteral("&Guardar cambios"), "aceptar", 1812, 0, [this] { Guardar(); }},
        {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), "cancelar", 1000, 108,
         [this] { closeForm(QDialog::Rejected); }},
        {&cmdAnterior, "cmdAnterior", QStringLiteral("&Anterior"), "anterior", 1000, 80, [this] { cmdAnterior_Click(); }},
        {&cmdSeguinte, "cmdSeguinte", QStringLiteral("&Siguiente"), "siguiente", 1000, 80,
         [this] { cmdSeguinte_Click(); }},
        {&cmdBuscar, "cmdBuscar", QStringLiteral("&Buscar"), "buscar", 1000, 80, [this] { cmdBuscar_Click(); }},
        {&cmdBorrarEval, "cmdBorrarEval", QStringLiteral("Borrar &Eval."), "borrar", 1000, 80,
         [this] { cmdBorrarEval_Click(); }},
        {&cmdInforme, "cmdInforme", QStringLiteral("&Imprimir"), "imprimir", 1000, 80, [this] { cmdInforme_Click(); }},
    };
    for (const auto &b : buttons) {
        auto *button = new PictureButton(QLatin1String(b.name), b.caption, QLatin1String(b.icon), fraBotones);
        // A caption wider than the button (a larger font) widens it instead of being cut.
        button->setFixedSize(std::max(Twips(b.widthTwips), button->sizeHint().width()), Twips(1000));
        // Each button gets the gap before it and then its place; the closing stretch keeps them at
        // the left of the fixed-size bar.
        h->addSpacing(Twips(b.gapTwips));
        h->addWidget(button);
        // The handler is copied from the table into the connection, so it outlives the table.
        connect(button, &QAbstractButton::clicked, this, b.click);
        *b.button = button;
    }
    h->addStretch();
}

void frmAlumnosFicha::activate()
{
    // A tag of "A" skips one activation and is cleared; otherwise the window is set up again for
    // the current Estado.
    if (tag == QLatin1String("A")) {
        tag.clear();
        return;
    }
    PonColor();
    PonColorGrafico();
    LimpiarGrids();
    CargarComboGrupos();
    if (Estado == 0) {
        // A new student takes the next key now. If RunDb fails, Id keeps its value, and
        // GuardarNova takes a key at save time when Id is not positive.
        RunDb(this, [this] { Id = fNuevoCodigo(QStringLiteral("tblAlumnos"), QStringLiteral("Id")); });
    } else {
        // Without a list cursor (rcAlumnos null) the record stands alone; with one, findForward is
        // given this student's key.
        if (rcAlumnos)
            rcAlumnos->findForward(Id);
        // Marks and finals load only when the student's row did.
        if (CargarDatos()) {
            CargarNotas();
            CargarFinales();
        }
    }
    // ConfiguraForm brings the personal-data tab to the front; a consultation then switches to the
    // marks tab below.
    ConfiguraForm();
    txtNom->setFocus();
    MostrarPrimeraMateria();
    if (Estado == 2) {
        sstDatos->setCurrentWidget(tabNotas);
        ConfiguraTabNotas();
        // Consultation: no button can be used, Esc does nothing, and the
        // window closes through its Close command.
        fraBotones->setEnabled(false);
    }
}

void frmAlumnosFicha::ConfiguraForm()
{
    // The layouts keep the tab set and the button bar sized to the window
    // and the personal-data frame centred in its tab.
    sstDatos->setCurrentIndex(0);
}

void frmAlumnosFicha::layoutTabInFront()
{
    // Index 0, the personal data, needs nothing here, because its layouts already follow the
    // window.
    switch (sstDatos->currentIndex()) {
    case 1:
        ConfiguraTabNotas();
        break;
    case 2:
        ConfiguraTabRecuperaciones();
        break;
    case 3:
        ConfiguraTabGrafico();
        break;
    default:
        break;
    }
}

void frmAlumnosFicha::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // A resize lays out only the tab in front; the others are laid out through currentChanged when
    // they come to the front.
    layoutTabInFront();
}

bool frmAlumnosFicha::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter in the group combo moves on as a Tab would, and the event is consumed so the
    // combo does not act on it.
    if (watched == cmbGrupo && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            PulsarTecla(Qt::Key_Tab);
            return true;
        }
    }
    // A double-click on the photo is consumed after the chooser runs; every other event goes on to
    // Form.
    if (watched == imgFoto && event->type() == QEvent::MouseButtonDblClick) {
        ElegirFoto();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmAlumnosFicha::CargarComboGrupos()
{
    // Groups load once per window: m_gruposLoaded is set only at the end of a successful load, so
    // a failed load is tried again on the next activation.
    if (m_gruposLoaded)
        return;
    RunDb(this, [this] {
        const ResultSet rs = ListaGrupos();
        m_grupoIds.clear();
        m_grupoLabels.clear();
        for (const QVariantList &r : rs.rows) {
            m_grupoIds << r.at(0).toInt();
            m_grupoLabels << r.at(1).toString();
        }
        // No change signal is sent while the entries are replaced, and index -1 leaves no group
        // chosen until a student is loaded.
        const QSignalBlocker block(cmbGrupo);
        cmbGrupo->clear();
        cmbGrupo->addItems(m_grupoLabels);
        cmbGrupo->setCurrentIndex(-1);
        m_gruposLoaded = true;
    });
}

bool frmAlumnosFicha::CargarDatos()
{
    // Until a student's row has loaded, the boxes may still show another
    // student (or nothing): saving them would overwrite this student.
    m_datosCargados = false;
    // The flag takes RunDb's result, and a missing row throws DbError inside the lambda, so it
    // counts as a failure and not as empty boxes.
    m_datosCargados = RunDb(this, [this] {
        const ResultSet rs = Select(QStringLiteral("SELECT Ape, Nom, FecNac, FecMat, Dir, CP, Pob, Pro, Pais, Pai, "
                                                   "TelPai, MailPai, Nai, TelNai, MailNai, MailAlu, Obs, Grupo, Foto "
                                                   "FROM tblAlumnos WHERE Id = ?"),
                                    {Id});
        if (rs.isEmpty())
            throw DbError(QStringLiteral("No se encuentra el alumno %1").arg(Id));
        const QVariantList &r = rs.rows.first();
        // NULL columns become empty text.
        auto text = [&](int i) { return r.at(i).isNull() ? QString() : r.at(i).toString(); };
        // The indexes follow the SELECT: 0 Ape goes to txtApe, 1 Nom to txtNom, 15 MailAlu to
        // txtMailAlu. Entries 2 and 3 are the dates, filled below, hence the null entries.
        QList<QLineEdit *> boxes{txtApe, txtNom, nullptr, nullptr, txtDir, txtCP, txtPob, txtPro,
                                 txtPais, txtPai, txtTelPai, txtMailPai, txtNai, txtTelNai, txtMailNai, txtMailAlu};
        for (int i = 0; i < boxes.size(); ++i)
            if (boxes.at(i))
                boxes.at(i)->setText(text(i));
        for (QLineEdit *date : {mskFecNac, mskFecMat}) {
            date->setInputMask(QString());
            date->setText(DateToText(r.at(date == mskFecNac ? 2 : 3)));
        }
        txtObs->setPlainText(text(16));
        // A NULL group, or a key missing from the loaded groups (indexOf gives -1), leaves the
        // combo with no entry chosen.
        const int index = r.at(17).isNull() ? -1 : int(m_grupoIds.indexOf(r.at(17).toInt()));
        cmbGrupo->setCurrentIndex(index);
        m_foto = text(18);
        PonFoto(m_foto);
        // These are the names as stored, so ComprobaNom can spot unchanged names and restore them
        // on a clash.
        m_storedApe = txtApe->text();
        m_storedNom = txtNom->text();
    });
    return m_datosCargados;
}

void frmAlumnosFicha::PonFoto(const QString &path)
{
    QPixmap picture;
    // An empty path or one that is not an existing file gives a null pixmap, and an unreadable
    // file leaves it null after load.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        picture.load(path);
    if (picture.isNull())
        imgFoto->clear(); // missing file, empty path, or not a picture
    else
        imgFoto->setPixmap(picture);
}

void frmAlumnosFicha::ElegirFoto()
{
    const QString chosen = ChooseFile(this, FileChoice::Open, QString(), m_foto, QString());
    // An empty answer from the chooser keeps the previous path; the picture is shown again either
    // way.
    if (!chosen.isEmpty())
        m_foto = chosen;
    PonFoto(m_foto);
}

bool frmAlumnosFicha::ComprobaDatos()
{
    // Every check runs: each wrong field shows its message and takes the
    // focus, so with several the focus ends on the last one.
    bool ok = true;
    auto check = [&](bool wrong, const QString &message, QWidget *field) {
        if (!wrong)
            return;
        ShowNotice(this, message);
        field->setFocus();
        ok = false;
    };
    // An empty date box is allowed; only text that ParseDate cannot read counts as wrong.
    auto wrongDate = [](const QLineEdit *box) {
        const QString text = DateBoxText(box);
        return !text.isEmpty() && !ParseDate(text).isValid();
    };
    // The name is missing only when surnames and name are both empty; either one is enough.
    check((txtApe->text() + txtNom->text()).isEmpty(), QStringLiteral("Ponga un nombre de alumno"), txtApe);
    check(wrongDate(mskFecNac), QStringLiteral("Ponga una fecha de nacimiento correcta"), mskFecNac);
    check(wrongDate(mskFecMat), QStringLiteral("Ponga una fecha de matrícula correcta"), mskFecMat);
    return ok;
}

bool frmAlumnosFicha::ComprobaNom()
{
    // A consultation never passes, so it cannot save.
    if (Estado == 2)
        return false;
    const QString ape = txtApe->text();
    const QString nom = txtNom->text();
    // An edit that leaves both names as loaded skips the query.
    if (Estado == 1 && ape == m_storedApe && nom == m_storedNom)
        return true;
    bool exists = false;
    // On an edit the student's own row is left out, so correcting only the
    // letter case of his name is not taken for another student.
    if (!RunDb(this, [&] {
            // The value sought is the surnames and name run together: surnames "X Y" and name "Z"
            // give "X YZ". The last argument is -1 for a new student and the edited student's Id
            // otherwise.
            exists = fExiste(QStringLiteral("tblAlumnos"), QLatin1String(kApeNom), ape + nom, Estado == 1 ? Id : -1);
        }))
        return false;
    if (!exists)
        return true;
    ShowNotice(this, QStringLiteral("Este nombre de alumno ya existe. Ponga otro"));
    // On an edit, the clashing text is replaced by the stored names.
    if (Estado == 1) {
        txtApe->setText(m_storedApe);
        txtNom->setText(m_storedNom);
    }
    txtApe->setFocus();
    return false;
}

QVariant frmAlumnosFicha::grupoElegido() const
{
    const int index = cmbGrupo->currentIndex();
    // With no group chosen, a NULL of type Int is returned, so the Grupo column is stored as NULL.
    if (index < 0)
        return QVariant(QMetaType(QMetaType::Int));
    // The chosen entry's own key: two groups may share a label.
    return m_grupoIds.value(index);
}

QVariantList frmAlumnosFicha::fieldValues() const
{
    // The 19 values follow the INSERT's columns after Id and the UPDATE's SET list; a change to
    // one of the three lists needs the same change in the other two.
    return {txtApe->text(),
            txtNom->text(),
            TextToStoredDate(DateBoxText(mskFecNac)),
            TextToStoredDate(DateBoxText(mskFecMat)),
            txtDir->text(),
            txtCP->text(),
            txtPob->text(),
            txtPro->text(),
            txtPais->text(),
            txtPai->text(),
            txtTelPai->text(),
            txtMailPai->text(),
            txtNai->text(),
            txtTelNai->text(),
            txtMailNai->text(),
            txtMailAlu->text(),
            txtObs->toPlainText(),
            grupoElegido(),
            m_foto};
}

void frmAlumnosFicha::GuardarNova()
{
    // No key could be taken when the window opened: take it now, or fail
    // before anything is written.
    if (Id <= 0)
        Id = fNuevoCodigo(QStringLiteral("tblAlumnos"), QStringLiteral("Id"));
    // Id comes first, then the 19 field values: 20 values for the 20 placeholders.
    QVariantList values{Id};
    values << fieldValues();
    Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, FecNac, FecMat, Dir, CP, Pob, Pro, Pais, Pai, TelPai, "
                           "MailPai, Nai, TelNai, MailNai, MailAlu, Obs, Grupo, Foto) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
}

void frmAlumnosFicha::GuardarCambios()
{
    QVariantList values = fieldValues();
    // Id goes last, for the WHERE placeholder after the 19 SET ones.
    values << Id;
    Execute(QStringLiteral("UPDATE tblAlumnos SET Ape = ?, Nom = ?, FecNac = ?, FecMat = ?, Dir = ?, CP = ?, Pob = ?, "
                           "Pro = ?, Pais = ?, Pai = ?, TelPai = ?, MailPai = ?, Nai = ?, TelNai = ?, MailNai = ?, "
                           "MailAlu = ?, Obs = ?, Grupo = ?, Foto = ? WHERE Id = ?"),
            values);
}

bool frmAlumnosFicha::Guardar()
{
    // Both checks run before either result is tested, so a wrong date and a duplicate name are
    // both reported on the same save.
    const bool datos = ComprobaDatos();
    const bool nom = ComprobaNom();
    if (!datos || !nom || Estado == 2)
        return false;
    if (Estado == 1 && !m_datosCargados) {
        ShowError(this, QStringLiteral("No se han podido leer los datos del alumno: no se guardan los cambios."));
        return false;
    }
    // The insert or update runs inside RunDb, and the window's state changes only after it
    // succeeds.
    const bool saved = RunDb(this, [this] {
        if (Estado == 0)
            GuardarNova();
        else
            GuardarCambios();
    });
    if (!saved)
        return false;
    // The saved names become the stored ones, so a second save with the same names skips the
    // duplicate query.
    m_storedApe = txtApe->text();
    m_storedNom = txtNom->text();
    // A saved new student is from now on edited, so a second save updates
    // the row instead of inserting the same key again.
    Estado = 1;
    return true;
}
