#pragma once

#include <QDialog>

class QLineEdit;

// A window-modal alert that asks for a name: the title in bold, a name field that opens
// holding the given name (all selected), "OK" (the default button) and "Cancel". OK accepts and
// Cancel rejects; what a name must look like is left to whoever reads the field.
class NameAlert : public QDialog
{
    Q_OBJECT
public:
    NameAlert(const QString &title, const QString &name, QWidget *parent);

    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field;
};
