/*
 * Shows a password prompt as a panel laid over another widget, hidden until someone shows it.
 * cover attaches the panel to that widget, and an event filter copies the widget's geometry on
 * each resize or move so the panel keeps covering it. Every edit of the field is passed on through
 * typed. setReadOnlyOffered shows or hides the Read Only button.
 */
#include "shell/PasswordPanel.h"

#include "platform/widgets/PasswordMask.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::shell {

PasswordPanel::PasswordPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Panel_PSW"_s);
    setAutoFillBackground(true);
    auto* label = new QLabel(u"Enter the password"_s);
    label->setObjectName(u"Label_PSW"_s);
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    label->setFont(big);
    m_field = new QLineEdit;
    m_field->setObjectName(u"Edit_PSW"_s);
    // At most 30 characters can be typed.
    m_field->setMaxLength(30);
    m_field->setEchoMode(QLineEdit::Password);
    platform::maskWithAsterisks(m_field);
    m_field->setMinimumWidth(220);
    m_mask = new QCheckBox(u"Mask characters"_s);
    m_mask->setObjectName(u"CheckBox_PSW"_s);
    m_mask->setChecked(true);
    m_readOnly = new QToolButton;
    m_readOnly->setObjectName(u"SpeedButton_SolaLettura"_s);
    m_readOnly->setText(u"Read Only"_s);
    m_readOnly->setToolTip(u"Look at the data without changing it"_s);
    label->setBuddy(m_field);

    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->addWidget(label, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(m_field, 1, 0, 1, 2);
    grid->addWidget(m_mask, 2, 0);
    grid->addWidget(m_readOnly, 2, 1, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    // A stretch of 1 above and 2 below puts the box about a third of the way down the panel.
    layout->addStretch(1);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    layout->addStretch(2);
    hide();

    connect(m_field, &QLineEdit::textChanged, this, &PasswordPanel::typed);
    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        m_field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    });
    connect(m_readOnly, &QToolButton::clicked, this, &PasswordPanel::readOnlyClicked);
}

void PasswordPanel::setReadOnlyOffered(bool offered)
{
    m_readOnly->setVisible(offered);
}

void PasswordPanel::setFieldColor(const QColor& color)
{
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::Base, color);
    // A dark base (lightness under 110) gets white text and a lighter one black, so the typed
    // characters stay readable on any field colour.
    palette.setColor(QPalette::Text, color.lightness() < 110 ? Qt::white : Qt::black);
    m_field->setPalette(palette);
}

void PasswordPanel::cover(QWidget* covered)
{
    m_covered = covered;
    covered->installEventFilter(this);
    // geometry() is in the coordinates of covered's parent, so the panel lines up only when it
    // shares that parent.
    setGeometry(covered->geometry());
}

bool PasswordPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_covered && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        setGeometry(m_covered->geometry());
    return QWidget::eventFilter(watched, event);
}

} // namespace brivane::shell
