#pragma once
// The rubric copy: the tasks of one task type that have a rubric, in this
// year or in another one, and the copy of a chosen task's activities into
// the rubric of the task being edited.
#include <QSqlDatabase>
#include <QString>

#include "ui/Form.h"

class QLabel;
class QLineEdit;
class Grid;

class frmRubricas : public Form
{
    Q_OBJECT
public:
    explicit frmRubricas(QWidget *parent = nullptr);
    ~frmRubricas() override;

    // Set by the rubric window before it is shown: the task that receives
    // the activities, its header and the name of its type.
    qint32 IdTarea = 0;
    QString Cabecera;
    QString TipoTarea;

    // Opens the year named in txtCurso on a read-only connection of its own
    // and lists its tasks; false (the list and its year kept) when the file
    // does not open or a query fails.
    bool CargarMDBAnterior();
    // The year whose list is shown; empty for the current one.
    QString listedYear() const { return m_listedYear; }

    QLabel *lblInfo;
    QLabel *lblCurso;
    QLineEdit *txtCurso;
    Grid *mshDatos;

    void done(int result) override;

protected:
    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Redimensionar();
    // Lists the tasks of `db`; false, with the list as it was, on a database error.
    bool CargarDatos(const QSqlDatabase &db);
    void cursoIntroducido();
    bool fExisteCurso(const QString &name) const;
    void copiar();
    // Appends the source task's activities to IdTarea, in one transaction;
    // throws DbError. Returns why nothing was copied (an activity the
    // record would refuse), or empty once copied.
    QString CopiarRubrica(int sourceTask);
    void cerrarOtroCurso();
    QSqlDatabase listedDatabase() const;

    QString m_connection; // the other year's connection, empty when none
    QString m_listedYear;
};
