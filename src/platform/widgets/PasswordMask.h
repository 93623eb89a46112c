#pragma once

class QLineEdit;

namespace brivane::platform {

// A password field shows each hidden character as "*", whatever the
// desktop style's own mask character ("●" in most).
void maskWithAsterisks(QLineEdit* field);

} // namespace brivane::platform
