#pragma once

#include "store/ServerAddress.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace brivane::store::widgets {

// Where the archive is to live: a folder (on this computer or a network
// share) or a PostgreSQL server, with a test of the server before it is
// chosen. The password is never asked here: libpq's own sources give it,
// or the program asks for it at start.
class ArchivePlaceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ArchivePlaceDialog(const ServerFields& current, QWidget* parent = nullptr);

    bool serverChosen() const;
    ServerFields fields() const;

    // Keeps the dialog open while a chosen server lacks a field.
    void accept() override;

private:
    void testConnection();
    void showServerFields(bool on);

    QRadioButton* m_folder;
    QRadioButton* m_server;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLabel* m_result;
    QWidget* m_serverBox;
};

} // namespace brivane::store::widgets
