-- The year database: one file per school year (Xestion.mdb).
-- Plain SQLite: keys are given by the program as the last key plus one,
-- marks are REAL, dates ISO text yyyy-MM-dd, times HH:mm, flags 0/1.
PRAGMA user_version = 2;

CREATE TABLE tblNiveles (Id INTEGER PRIMARY KEY, Des TEXT);
CREATE TABLE tblCursos (Id INTEGER PRIMARY KEY, Des TEXT, IdNivel INTEGER);
CREATE TABLE tblGrupos (Id INTEGER PRIMARY KEY, Des TEXT, IdCurso INTEGER, Tit INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tblEvaluaciones (Id INTEGER PRIMARY KEY, Des TEXT, Fec TEXT, Obs TEXT);
CREATE TABLE tblMaterias (Id INTEGER PRIMARY KEY, Des TEXT, Obs TEXT);
CREATE TABLE tblTareasTipos (Id INTEGER PRIMARY KEY, Des TEXT, Min INTEGER, Max INTEGER, Obs TEXT, Val REAL);
CREATE TABLE tblTareasTiposValor (Id INTEGER PRIMARY KEY, IdTareaTip INTEGER, IdEval INTEGER, IdMat INTEGER,
  IdGrupo INTEGER, Valor INTEGER);

CREATE TABLE tblAlumnos (Id INTEGER PRIMARY KEY, Ape TEXT, Nom TEXT, FecNac TEXT, FecMat TEXT,
  Dir TEXT, CP TEXT, Pob TEXT, Pro TEXT, Pais TEXT,
  Pai TEXT, TelPai TEXT, MailPai TEXT, Nai TEXT, TelNai TEXT, MailNai TEXT, MailAlu TEXT,
  Grupo INTEGER, Foto TEXT, Obs TEXT, AV INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tblTareas (Id INTEGER PRIMARY KEY, Des TEXT, FecIni TEXT, FecFin TEXT, Obs TEXT,
  IdTip INTEGER, IdEva INTEGER, IdGru INTEGER, IdMat INTEGER,
  Nota INTEGER NOT NULL DEFAULT 0, Fin INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tblNotas (Id INTEGER PRIMARY KEY, IdTarea INTEGER, IdAlu INTEGER, Nota REAL, Obs TEXT);
CREATE TABLE tblNotasEval (Id INTEGER PRIMARY KEY, IdAlu INTEGER, IdEval INTEGER, IdMat INTEGER, Nota REAL, Obs TEXT,
  Recuperar INTEGER NOT NULL DEFAULT 0, NotaRec REAL, Recuperado INTEGER NOT NULL DEFAULT 0, ObsRec TEXT);
CREATE TABLE tblNotasFinal (Id INTEGER PRIMARY KEY, IdAlu INTEGER, IdMat INTEGER, NotaO REAL, NotaE REAL, Obs TEXT);
-- Num is the activity's number as typed ("01", "1.10"): text, never a number.
CREATE TABLE tblTareasRubrica (Id INTEGER PRIMARY KEY, IdTarea INTEGER, Num TEXT, Des TEXT, Cri TEXT,
  Por REAL, Max INTEGER);
CREATE TABLE tblNotasRubrica (Id INTEGER PRIMARY KEY, IdNota INTEGER, IdActividad INTEGER, Max INTEGER, Valor INTEGER);
CREATE TABLE tblTareasRubricaValoracion (Id INTEGER PRIMARY KEY);
CREATE TABLE tblDiarioClase (Id INTEGER PRIMARY KEY, Dia TEXT, IdGrupo INTEGER, IdMat INTEGER, Des TEXT,
  Listo INTEGER NOT NULL DEFAULT 0);

CREATE TABLE tblHorarioDias (Id INTEGER PRIMARY KEY, Des TEXT, Orden INTEGER);
CREATE TABLE tblHorarioHoras (Id INTEGER PRIMARY KEY, Ini TEXT, Fin TEXT, Orden INTEGER);
CREATE TABLE tblHorarioSesiones (Id INTEGER PRIMARY KEY, OrdenDia INTEGER, OrdenHora INTEGER, IdGru INTEGER,
  IdMat INTEGER, Des TEXT, Color INTEGER);

CREATE TABLE tblIncidencias (Id INTEGER PRIMARY KEY, IdAlu INTEGER, Asunto TEXT, Fec TEXT, Hechos TEXT,
  Resolucion TEXT, Listo INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tblTutoriaCitas (Id INTEGER PRIMARY KEY, IdAlu INTEGER, Fec TEXT, Des TEXT, Asu TEXT, Res TEXT,
  Listo INTEGER NOT NULL DEFAULT 0, Proceso INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tblTutoriaMaterias (Id INTEGER PRIMARY KEY, Cod TEXT, Des TEXT, Prof TEXT, Obs TEXT);
CREATE TABLE tblTutoriaNotas (Id INTEGER PRIMARY KEY, IdAlu INTEGER, IdEval INTEGER, IdMat INTEGER, Nota REAL);

-- One row per task and student, per student/evaluation/subject, and so on.
CREATE UNIQUE INDEX uxNotas ON tblNotas (IdTarea, IdAlu);
CREATE UNIQUE INDEX uxNotasEval ON tblNotasEval (IdAlu, IdEval, IdMat);
CREATE UNIQUE INDEX uxNotasFinal ON tblNotasFinal (IdAlu, IdMat);
CREATE UNIQUE INDEX uxNotasRubrica ON tblNotasRubrica (IdNota, IdActividad);
CREATE UNIQUE INDEX uxTutoriaNotas ON tblTutoriaNotas (IdAlu, IdEval, IdMat);

-- Look-ups the windows make often.
CREATE INDEX ixNotasAlu ON tblNotas (IdAlu);
CREATE INDEX ixTareasGru ON tblTareas (IdGru, IdMat, IdEva);
CREATE INDEX ixAlumnosGrupo ON tblAlumnos (Grupo);
CREATE INDEX ixTiposValor ON tblTareasTiposValor (IdTareaTip, IdEval, IdMat, IdGrupo);
CREATE INDEX ixTareasRubrica ON tblTareasRubrica (IdTarea);
CREATE INDEX ixDiario ON tblDiarioClase (IdGrupo, IdMat, Dia);
