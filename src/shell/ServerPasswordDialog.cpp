/*
 * Asks for the password of an archive server in a modal dialog. ask builds the dialog and runs it.
 * It returns the typed password and whether to keep it in the keyring, or nothing when the user
 * cancels.
 */
#include "shell/ServerPasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::shell {

ServerPasswordDialog::ServerPasswordDialog(QWidget* parent, const QString& server, const QString& failure)
    : QDialog(parent), m_password(new QLineEdit(this)), m_keep(new QCheckBox(u"Keep it in the keyring"_s, this))
{
    setObjectName(u"serverPasswordDialog"_s);
    setWindowTitle(u"Archive server"_s);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(u"The archive server %1 needs your password."_s.arg(server), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // The reason the last attempt was refused is shown only when one is given; an empty failure
    // text adds no label.
    if (!failure.isEmpty()) {
        auto* refused = new QLabel(failure, this);
        refused->setObjectName(u"serverPasswordFailure"_s);
        refused->setWordWrap(true);
        layout->addWidget(refused);
    }
    m_password->setObjectName(u"serverPassword"_s);
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    m_keep->setObjectName(u"serverPasswordKeep"_s);
    layout->addWidget(m_keep);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::optional<store::ServerLogin::Answer> ServerPasswordDialog::ask(QWidget* parent, const QString& server,
                                                                   const QString& failure)
{
    ServerPasswordDialog dialog(parent, server, failure);
    // Cancel, Escape or closing the window gives no answer at all, so the caller can tell a cancel
    // apart from an empty password.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return store::ServerLogin::Answer{dialog.m_password->text(), dialog.m_keep->isChecked()};
}

} // namespace brivane::shell
