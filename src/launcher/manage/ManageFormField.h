#pragma once

#include <QLineEdit>

// A one-line text field of the manage panel's forms: white 12 px text on a faint rounded
// fill, no frame. Return adds nothing; only the form's Add button does.
class ManageFormField : public QLineEdit
{
    Q_OBJECT
public:
    explicit ManageFormField(const QString &placeholder, QWidget *parent = nullptr);
};
