#pragma once

#include "store/ServerLogin.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;

namespace brivane::shell {

// Asks for the password of the archive server at the start, when neither
// libpq's own sources nor the keyring hold it.
class ServerPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    ServerPasswordDialog(QWidget* parent, const QString& server, const QString& failure);

    // Shows the box; nothing when the user cancels it.
    static std::optional<store::ServerLogin::Answer> ask(QWidget* parent, const QString& server,
                                                         const QString& failure);

private:
    QLineEdit* m_password;
    QCheckBox* m_keep;
};

} // namespace brivane::shell
