#pragma once
// The record window of one student: four tabs (personal data, marks,
// recoveries, chart) over a bar of seven buttons. It saves without closing,
// steps through the list it was opened from, and can be opened read-only
// (Estado 2) to consult a student's marks.
//
// Opening: set Estado (0 new, 1 edit, 2 consultation), Id (edit and
// consultation), rcAlumnos (the opener's list, positioned on the student's
// row; none for a new student) and the caption, then OpenModal. Everything
// else happens in the activation.
//
// How the file is split:
//  - frmAlumnosFicha.cpp: the window, its states, activation, layout, the
//    button bar, the personal-data tab, the checks and the saving of the
//    tblAlumnos row.
//  - frmAlumnosFichaTabs.cpp: everything of the other three tabs and of the
//    buttons that work on them (the marks, task types and final marks of the
//    "NOTAS" tab, recoveries, chart, previous/next/search, delete an
//    evaluation mark, print). Those routines are declared in the section
//    "Other tabs" below; the window calls them at the moments written there.
//    The tab pages tabNotas, tabRecuperaciones and tabGrafico are created
//    empty, each with an empty QVBoxLayout, for setupOtherTabs() to fill.
#include <QString>
#include <QStringList>
#include <QList>

#include "students/StudentCursor.h"
#include "students/StudentMarks.h"
#include "ui/Form.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class PictureButton;
class Grid;
class QCheckBox;
class QListWidget;
class QChartView;

class frmAlumnosFicha : public Form
{
    Q_OBJECT
public:
    explicit frmAlumnosFicha(QWidget *parent = nullptr);
    ~frmAlumnosFicha() override;

    // ---- State set by the opener ------------------------------------------
    int FilaEval = 0;          // remembered row of the evaluations grid; 0 none
    quint8 Estado = 0;         // 0 new, 1 edit, 2 consultation
    qint32 Id = 0;             // the shown student's key (a new student's reserved key)
    StudentCursor *rcAlumnos = nullptr; // the opener's list (not owned); null for a new student

    // ---- Personal data ----------------------------------------------------
    // Lays the window out and brings "DATOS PERSONALES" to the front.
    void ConfiguraForm();
    // The three field checks, in order; each failing one shows its message.
    bool ComprobaDatos();
    // No other student with the same surnames followed by the name (letter
    // case ignored; the student's own row left out).
    bool ComprobaNom();
    // "&Guardar cambios": checks and saves; the window stays open. After a
    // new student is saved the window goes on as an edit of that student.
    // Returns whether the row was written.
    bool Guardar();

    // The surnames and name last loaded or saved (they drive ComprobaNom).
    QString storedApe() const { return m_storedApe; }
    QString storedNom() const { return m_storedNom; }
    QString photoPath() const { return m_foto; }

    // ---- Controls (objectName = member name) -------------------------------
    QTabWidget *sstDatos = nullptr;
    QWidget *tabDatos = nullptr;          // tab 0 "DATOS PERSONALES"
    QWidget *tabNotas = nullptr;          // tab 1 "NOTAS"
    QWidget *tabRecuperaciones = nullptr; // tab 2 "RECUPERACIONES"
    QWidget *tabGrafico = nullptr;        // tab 3 "GRÁFICO"
    QFrame *fraDatos = nullptr;
    QLineEdit *txtNom = nullptr, *txtApe = nullptr, *mskFecNac = nullptr, *mskFecMat = nullptr;
    QComboBox *cmbGrupo = nullptr;
    QLineEdit *txtDir = nullptr, *txtCP = nullptr, *txtPob = nullptr, *txtPro = nullptr, *txtPais = nullptr,
              *txtMailAlu = nullptr, *txtPai = nullptr, *txtTelPai = nullptr, *txtMailPai = nullptr,
              *txtNai = nullptr, *txtTelNai = nullptr, *txtMailNai = nullptr;
    QPlainTextEdit *txtObs = nullptr;
    QLabel *imgFoto = nullptr;
    QFrame *fraBotones = nullptr;
    PictureButton *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdAnterior = nullptr, *cmdSeguinte = nullptr,
                  *cmdBuscar = nullptr, *cmdBorrarEval = nullptr, *cmdInforme = nullptr;

    // Field lengths of the record, also the import's limits.
    static constexpr int kMaxNom = 80;
    static constexpr int kMaxApe = 100;
    static constexpr int kMaxObs = 250;

    // ---- Other tabs (bodies in frmAlumnosFichaTabs.cpp) --------------------
    // Called once from the constructor, after the four tab pages exist.
    void setupOtherTabs();
    // Activation, before the student is loaded: colours of the chart tab.
    void PonColor();
    void PonColorGrafico();
    // Empties the grids of the other tabs (no rows, no columns); activation
    // and before another student is loaded.
    void LimpiarGrids();
    // Releases the per-student lists of the other tabs.
    void LiberarRecordsets();
    // Clears the recovery fields.
    void LimpiarRecuperacion();
    // Reloads the marks and recoveries tabs for the loaded student (Id);
    // called after the student is loaded (states 1 and 2).
    void CargarNotas();
    // Reloads the final marks grid; always after CargarNotas.
    void CargarFinales();
    // After a student is loaded: selects the chart's first subject (drawing
    // it) or empties the chart when there is none.
    void MostrarPrimeraMateria();
    void PonGrafico(int materia);
    int fSeguinteTarea();
    // Layout of each tab when it comes to the front or the window is resized.
    void ConfiguraTabNotas();
    void ConfiguraTabRecuperaciones();
    void ConfiguraTabGrafico();
    // The buttons of the bar that work on the other tabs.
    void cmdAnterior_Click();
    void cmdSeguinte_Click();
    void cmdBuscar_Click();
    void cmdBorrarEval_Click();
    void cmdInforme_Click();

    // Controls of the other tabs (frmAlumnosFichaTabs.cpp).
    Grid *mshEval = nullptr, *mshNotas = nullptr, *mshNotasDetalle = nullptr, *mshFinal = nullptr;
    QLabel *lblTitEval = nullptr, *lblTitTareas = nullptr, *lblTitFinal = nullptr, *lblTitDetalleTarea = nullptr;
    Grid *mshEvalRec = nullptr;
    QLabel *Label2 = nullptr, *Label15 = nullptr, *Label12 = nullptr;
    QFrame *fraRecuperaciones = nullptr;
    QCheckBox *chkRecuperar = nullptr, *chkRecuperada = nullptr;
    QLineEdit *txtNotaRec = nullptr;
    QPlainTextEdit *txtObsRec = nullptr;
    PictureButton *cmdGardarRec = nullptr, *cmdBorrarRec = nullptr;
    QLabel *lblMaterias = nullptr, *lblEvaluaciones = nullptr, *lblTipoGrafico = nullptr, *lblTitulo = nullptr;
    QListWidget *lstMat = nullptr, *lstEval = nullptr, *lstTipoGrafico = nullptr;
    QChartView *mscGrafico = nullptr;
    int FilaTipo = 0; // remembered row of mshNotas; 0 none
    int FilaRec = 0;  // remembered row of mshEvalRec

    // Reactions to the user's change of the current row; the printed record
    // calls them itself after selecting a row.
    void CambioFilaEval();
    void CambioFilaTipo();
    void EditarNotaEval();
    void EditarNotaFinal(const QString &tipo);
    void MostrarRecuperacion();
    // The chart's points as drawn: labels and values.
    QStringList chartLabels() const;
    QList<double> chartValues() const;

    // ---- Shared with navigation ---------------------------------------------
    // Loads student Id into the personal-data tab (the stored surnames and
    // name become the loaded ones). False on a database error (shown).
    bool CargarDatos();

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPersonalData();
    void buildButtonBar();
    void CargarComboGrupos();
    void GuardarNova();
    void GuardarCambios();
    void PonFoto(const QString &path);
    void ElegirFoto();
    QVariant grupoElegido() const;
    QVariantList fieldValues() const;
    void layoutTabInFront();

    QList<int> m_grupoIds;      // the group list: keys ...
    QStringList m_grupoLabels;  // ... and labels, in key order
    bool m_gruposLoaded = false;
    bool m_datosCargados = true; // the shown student's row was read (edit)
    QString m_foto;
    QString m_storedApe, m_storedNom;

    // ---- Other tabs' state (frmAlumnosFichaTabs.cpp adds its members here) ---
    void buildMarksTab();
    void buildRecoveriesTab();
    void buildChartTab();
    void CargarEvalMat();
    void ConfiguraGridEval();
    void RellenarGridEval();
    void CargarTiposTarea(int eval, int materia);
    void RellenarGridTipos();
    void CargarDetalleTareas(int eval, int tipo, int materia);
    void RellenarGridDetalle();
    void CargarRecuperaciones();
    void RellenarGridRec();
    void GuardarRecuperacion();
    void BorrarRecuperacion();
    void BorrarFilaRecuperacion();
    void EditarNotaTarea();
    // Task types of evaluation row `row` (table row) and the tasks of its first type.
    void CargarTiposYDetalle(int row);
    // The evaluation or final mark dialog for the selected rows, then the reload.
    void AbrirNotaFinal(const QString &tipo, int idEval, int idMat, float nota);
    // A double-click or Enter on the final marks grid.
    void EditarNotaFinalDeCelda();
    void CambiarAlumno(int id);
    // Clears the other tabs before student `id` is loaded as an edit.
    void VaciarParaAlumno(int id);
    void cargarAlumnoNavegado();
    QList<EvalCells> evalCells() const;
    bool gridKeyPress(QObject *watched, QEvent *event);

    StudentMarks m_marks;
    bool m_evalLoaded = false;      // the evaluation list exists for the shown student
    QList<TypeRow> m_types;
    QList<DetailRow> m_detail;
    bool m_detailLoaded = false;
    QList<RecoveryRow> m_rec;
    bool m_recLoaded = false;
    int m_chartMateria = 0;
    bool m_fillingMat = false; // the program itself fills or selects in lstMat
};
