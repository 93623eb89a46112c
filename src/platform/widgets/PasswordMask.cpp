#include "platform/widgets/PasswordMask.h"

#include <QLineEdit>

namespace brivane::platform {

void maskWithAsterisks(QLineEdit* field)
{
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace brivane::platform
