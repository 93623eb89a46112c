#include "platform/widgets/PasswordMask.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace brivane::platform {

void maskWithAsterisks(QLineEdit* field)
{
    // 42 is the character code of "*"; setting this replaces any style sheet the field had.
    field->setStyleSheet(u"QLineEdit { lineedit-password-character: 42; }"_s);
}

} // namespace brivane::platform
