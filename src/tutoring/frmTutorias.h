#pragma once
// "TUTORÍAS": the tutoring menu. "&Citas" opens the meetings with families;
// "&Notas" opens the tutor's mark sheet.
#include "ui/Form.h"

class PictureButton;

class frmTutorias : public Form
{
    Q_OBJECT
public:
    explicit frmTutorias(QWidget *parent = nullptr);

    PictureButton *cmdCitas = nullptr;
    PictureButton *cmdNotas = nullptr;
};
