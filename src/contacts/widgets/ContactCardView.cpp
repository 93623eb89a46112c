/*
 * Builds a fixed-width, read-only card that shows one contact: a title row with its buttons, the
 * contact fields with an optional photo and birthday box, the address, and a note with link and
 * attachment commands. setContent fills every part from a CardContent and keeps a copy, which
 * prepareAttachMenu later reads for the attachment paths. Double clicks on the listed card parts,
 * or on an empty note, emit modifyRequested. Mouse releases in the note queue a check of the
 * selected text, which enables the open-link button and, when auto-open is checked, opens the link
 * at once. The zoom button hides everything between the title and the note, so the note takes the
 * card's height.
 */
#include "contacts/widgets/ContactCardView.h"

#include "contacts/ContactActions.h"
#include "platform/widgets/OpenAskingFirst.h"
#include "ui/ToolButton.h"

#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

namespace {

// Default tooltip of the open-link button, put back whenever no openable text is selected.
const QString kOpenLinkHint = u"Open selected e-mail/URL"_s;
// Outer size of the photo box; the picture is scaled to fit 2 pixels less each way (94×116) so it
// stays inside the box frame.
constexpr QSize kPhotoSize(96, 118);

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    // Captions are 85% of the default font size; for example, 10 pt becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    // One width for every caption, so the fields line up.
    label->setMinimumWidth(QFontMetrics(font).horizontalAdvance(u"Company"_s) + 6);
    return label;
}

// The cake of the birthday box.
QPixmap cakePicture()
{
    // A 22×22 transparent pixmap; the .5 offsets in the coordinates below put the 1-pixel outlines
    // on pixel centres, so antialiasing draws them sharp.
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x40, 0x20), 1));
    painter.setBrush(QColor(0xF5, 0xD0, 0xA0));
    painter.drawRoundedRect(QRectF(2.5, 11.5, 17, 9), 2, 2);
    painter.setBrush(QColor(0xE0, 0x60, 0x80));
    painter.drawRect(QRectF(2.5, 11.5, 17, 3));
    painter.setPen(QPen(QColor(0x30, 0x60, 0xC0), 1.5));
    // Three candles at x = 7, 11 and 15, each with a flame drawn above it at y = 3.5.
    for (qreal x : {7.0, 11.0, 15.0})
        painter.drawLine(QPointF(x, 5), QPointF(x, 11));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xA0, 0x00));
    for (qreal x : {7.0, 11.0, 15.0})
        painter.drawEllipse(QPointF(x, 3.5), 1.3, 1.8);
    return picture;
}

void setScrollBarByText(QPlainTextEdit* box, const QString& text)
{
    // An empty box gets no scroll bar at all; any text keeps the bar always shown, whether or not
    // it overflows.
    box->setVerticalScrollBarPolicy(text.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

} // namespace

// Builds all the widgets, installs the double-click filters and connects the buttons, then calls
// setContent with an empty CardContent, so the card starts blank and the photo and birthday box
// start hidden.
ContactCardView::ContactCardView(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"Panel_Card"_s);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedWidth(kDesignedWidth);

    m_title = new QLabel;
    m_title->setObjectName(u"Label_Card_Title"_s);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);
    m_title->setTextFormat(Qt::PlainText);
    m_spy = ui::makeToolButton(u"SpeedButton_spy"_s, u"Search the contact on Google"_s, u"G"_s);
    m_quickTask = ui::makeToolButton(u"SpeedButton_AppRapido"_s, u"Insert task with selected contact"_s, u"+T"_s);
    m_close = ui::makeToolButton(u"SpeedButton_close_card"_s, u"Hide contact card"_s, u"\u00D7"_s);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_spy);
    titleRow->addWidget(m_quickTask);
    titleRow->addWidget(m_close);

    // addField only creates the line edits; the form layouts below place them, split around the
    // photo and the birthday box.
    m_company = addField("DBText_company");
    m_group = addField("DBText_gruppo");
    m_phone = addField("DBText_tel");
    m_mobile = addField("DBText_mobile");
    m_skype = addField("DBText_skype");
    m_fax = addField("DBText_fax");
    m_email = addField("DBText_email");
    m_web = addField("DBText_site");

    auto* topFields = new QFormLayout;
    topFields->setContentsMargins(0, 0, 0, 0);
    topFields->addRow(caption(u"Company"_s), m_company);
    topFields->addRow(caption(u"Group"_s), m_group);
    topFields->addRow(caption(u"Phone"_s), m_phone);
    topFields->addRow(caption(u"Mobile"_s), m_mobile);
    // Hidden until setContent reads an image that is not null.
    m_photo = new QLabel;
    m_photo->setObjectName(u"Image_Foto"_s);
    m_photo->setFixedSize(kPhotoSize);
    m_photo->setAlignment(Qt::AlignCenter);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->hide();
    auto* topRow = new QHBoxLayout;
    topRow->addLayout(topFields, 1);
    topRow->addWidget(m_photo, 0, Qt::AlignTop);

    auto* middleFields = new QFormLayout;
    middleFields->setContentsMargins(0, 0, 0, 0);
    middleFields->addRow(caption(u"Skype"_s), m_skype);
    middleFields->addRow(caption(u"Fax"_s), m_fax);
    // Shown by setContent only when content.birthday has a value.
    auto* birthdayFrame = new QFrame;
    m_birthdayBox = birthdayFrame;
    birthdayFrame->setObjectName(u"Panel_Compleanno"_s);
    birthdayFrame->setFrameShape(QFrame::Box);
    auto* cake = new QLabel;
    cake->setObjectName(u"Image_Compleanno"_s);
    cake->setPixmap(cakePicture());
    m_birthdayLabel = new QLabel;
    m_birthdayLabel->setObjectName(u"Label_Compleanno"_s);
    auto* birthdayLayout = new QHBoxLayout(birthdayFrame);
    birthdayLayout->setContentsMargins(4, 2, 6, 2);
    birthdayLayout->addWidget(cake);
    birthdayLayout->addWidget(m_birthdayLabel);
    birthdayFrame->hide();
    auto* middleRow = new QHBoxLayout;
    middleRow->addLayout(middleFields, 1);
    middleRow->addWidget(birthdayFrame, 0, Qt::AlignVCenter);

    auto* lowerFields = new QFormLayout;
    lowerFields->setContentsMargins(0, 0, 0, 0);
    lowerFields->addRow(caption(u"E-mail"_s), m_email);
    lowerFields->addRow(caption(u"Web"_s), m_web);

    m_address = new QPlainTextEdit;
    m_address->setObjectName(u"DBMemo_indirizzo"_s);
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(56);
    m_address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Everything between the title row and the note sits in one widget, so setNoteExpanded can
    // hide it with a single call.
    m_upper = new QWidget;
    auto* upper = new QVBoxLayout(m_upper);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(3);
    upper->addLayout(topRow);
    upper->addLayout(middleRow);
    upper->addLayout(lowerFields);
    upper->addWidget(caption(u"Address"_s));
    upper->addWidget(m_address);

    m_rocket = ui::makeToolButton(u"SpeedButtonRocket_Contact"_s, kOpenLinkHint, u"\u279A"_s);
    // Stays disabled until updateLinkButton finds an openable selection in the note.
    m_rocket->setEnabled(false);
    m_autoOpen = ui::makeToolButton(u"SpeedButtonStop_Contact"_s, u"Automatically open selected e-mail/URL"_s, u"A"_s);
    // When checked, every new openable selection is opened without a click on the open-link
    // button.
    m_autoOpen->setCheckable(true);
    m_zoom = ui::makeToolButton(u"SpeedButtonZoomNote"_s, u"Expand / Collapse edit notes area"_s, u"+"_s);
    m_attach = ui::makeToolButton(u"SpeedButton_ApriAllegato"_s, u"Attach"_s, u"Attach"_s);
    m_attach->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_attachMenu = new QMenu(this);
    m_attachMenu->setObjectName(u"PopupMenuAllegati"_s);
    // Three fixed entries; entry i emits attachmentChosen(i). setContent sets their captions, and
    // prepareAttachMenu sets their visibility and icons.
    for (int i = 0; i < 3; ++i) {
        QAction* entry = m_attachMenu->addAction(u"Attach %1"_s.arg(i + 1));
        entry->setObjectName(u"Attach%1"_s.arg(i + 1));
        connect(entry, &QAction::triggered, this, [this, i] { Q_EMIT attachmentChosen(i); });
        m_attachActions << entry;
    }
    m_attachMenu->addSeparator();
    // This entry has no connection, so choosing it only closes the menu.
    m_attachMenu->addAction(u"Cancel"_s);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(caption(u"Note"_s));
    noteRow->addStretch();
    noteRow->addWidget(m_attach);
    noteRow->addWidget(m_rocket);
    noteRow->addWidget(m_autoOpen);
    noteRow->addWidget(m_zoom);

    m_note = new QPlainTextEdit;
    m_note->setObjectName(u"DBMemo_Contact"_s);
    m_note->setReadOnly(true);
    // The note is read-only but selectable, because the link commands act on the selected text.
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    layout->addLayout(titleRow);
    layout->addWidget(m_upper);
    layout->addLayout(noteRow);
    // Stretch factor 1 gives the note all the height the other rows leave.
    layout->addWidget(m_note, 1);

    // Parts whose double click asks to modify the contact. The address viewport is listed rather
    // than the edit, because a scroll area's viewport receives its mouse events. m_upper is listed
    // as well, so a double click propagated up to it from an unlisted child still counts.
    m_modifyParts = {
        m_title, m_photo, m_birthdayBox, cake,  m_birthdayLabel,       m_company, m_group, m_phone, m_mobile,
        m_skype, m_fax,   m_email,       m_web, m_address->viewport(), m_upper};
    for (QWidget* part : std::as_const(m_modifyParts))
        part->installEventFilter(this);
    // The note viewport is filtered on its own, with its own double-click rule and the release
    // check below.
    m_note->viewport()->installEventFilter(this);

    connect(m_zoom, &QToolButton::clicked, this, [this] { setNoteExpanded(!m_noteExpanded); });
    connect(m_rocket, &QToolButton::clicked, this, &ContactCardView::openSelectedLink);
    // Checking auto-open while an openable selection already exists opens it at once.
    connect(m_autoOpen, &QToolButton::toggled, this, [this](bool down) {
        if (down && m_rocket->isEnabled())
            openSelectedLink();
    });
    // The menu is refreshed before it pops up below the button; aboutToShow refreshes it again, so
    // any other way of showing it also gets current entries.
    connect(m_attach, &QToolButton::clicked, this, [this] {
        prepareAttachMenu();
        m_attachMenu->popup(m_attach->mapToGlobal(QPoint(0, m_attach->height())));
    });
    connect(m_attachMenu, &QMenu::aboutToShow, this, &ContactCardView::prepareAttachMenu);

    setContent(CardContent());
}

// A frameless, read-only line edit that takes focus only by click, so a click can place a caret to
// scroll or select text longer than the field.
QLineEdit* ContactCardView::addField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

void ContactCardView::setCardColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    // QColor lightness runs from 0 to 255; below 110 the text turns white. For example, a dark
    // background with lightness 60 gets white text, and one with lightness 200 gets black.
    palette.setColor(QPalette::WindowText, color.lightness() < 110 ? Qt::white : Qt::black);
    setPalette(palette);
}

void ContactCardView::setContent(const CardContent& content)
{
    // The copy is kept for prepareAttachMenu, which reads m_content.attachments each time the menu
    // is shown.
    m_content = content;
    m_title->setText(content.title);
    const QList<std::pair<QLineEdit*, QString>> fields = {
        {m_company, content.company}, {m_group, content.group}, {m_phone, content.phone},
        {m_mobile, content.mobile},   {m_skype, content.skype}, {m_fax, content.fax},
        {m_email, content.email},     {m_web, content.web}};
    for (const auto& [field, text] : fields) {
        field->setText(text);
        // The caret goes back to 0 so a long value shows its start; the tooltip carries the whole
        // text.
        field->setCursorPosition(0);
        field->setToolTip(text);
    }
    m_address->setPlainText(content.address);
    setScrollBarByText(m_address, content.address);
    m_note->setPlainText(content.note);
    setScrollBarByText(m_note, content.note);
    // Clears any selection left from the previous contact, so the open-link button cannot act on
    // old text.
    resetLinkButton();

    m_birthdayLabel->setText(content.birthdayText);
    m_birthdayBox->setVisible(content.birthday.has_value());

    QImage image;
    // An empty path, or a file that QImageReader cannot read, leaves the image null, and the photo
    // box is cleared and hidden.
    if (!content.photoPath.isEmpty()) {
        QImageReader reader(content.photoPath);
        // Auto-transform applies the orientation stored in the image file, so rotated camera
        // pictures appear upright.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        m_photo->clear();
        m_photo->hide();
    } else {
        // Scaling keeps the aspect ratio within 94×116; for example, a landscape picture takes the
        // full 94-pixel width and a smaller height.
        const QSize inner = kPhotoSize - QSize(2, 2);
        m_photo->setPixmap(
            QPixmap::fromImage(image.scaled(inner, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_photo->show();
    }

    // QList::value gives an empty string for a missing index, so a CardContent with fewer than
    // three captions blanks the remaining entries.
    for (int i = 0; i < m_attachActions.size(); ++i)
        m_attachActions[i]->setText(content.attachmentCaptions.value(i));
    m_attach->setEnabled(content.attachEnabled);
    m_quickTask->setEnabled(content.hasRow);
}

// The zoom button's text shows the next action: "-" while expanded, "+" while collapsed.
void ContactCardView::setNoteExpanded(bool expanded)
{
    m_noteExpanded = expanded;
    m_upper->setVisible(!expanded);
    m_zoom->setText(expanded ? u"-"_s : u"+"_s);
}

void ContactCardView::updateLinkButton()
{
    // Resets to disabled with the default tooltip first, so a selection that is not openable
    // leaves the button off.
    m_rocket->setEnabled(false);
    m_rocket->setToolTip(kOpenLinkHint);
    const QString selection = m_note->textCursor().selectedText();
    if (isOpenableSelection(selection)) {
        m_rocket->setEnabled(true);
        // The tooltip shows exactly the text that a click would open.
        m_rocket->setToolTip(selection);
    }
    // With auto-open checked, every release that leaves an openable selection opens it.
    if (m_autoOpen->isChecked() && m_rocket->isEnabled())
        openSelectedLink();
}

void ContactCardView::resetLinkButton()
{
    QTextCursor cursor = m_note->textCursor();
    // The cursor is written back only when it had a selection, so an empty note keeps its cursor
    // untouched.
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        m_note->setTextCursor(cursor);
    }
    m_rocket->setEnabled(false);
    m_rocket->setToolTip(kOpenLinkHint);
}

void ContactCardView::openSelectedLink()
{
    // Passes the current selection to openSelection, with an opener that calls
    // platform::openAskingFirst with this card as the parent.
    openSelection(m_note->textCursor().selectedText(),
                  [this](const QUrl& url) { return platform::openAskingFirst(this, url); });
}

void ContactCardView::prepareAttachMenu()
{
    // One static provider is shared by every card and created on the first call.
    static QFileIconProvider icons;
    const QIcon placeholder = style()->standardIcon(QStyle::SP_FileLinkIcon);
    for (int i = 0; i < m_attachActions.size(); ++i) {
        const QString value = m_content.attachments.value(i);
        QAction* entry = m_attachActions[i];
        // Empty slots are hidden. A path that is relative, or that names no existing file or
        // folder, gets the link placeholder icon instead of a system icon; for example,
        // "docs/a.pdf" shows the placeholder.
        entry->setVisible(!value.isEmpty());
        const QFileInfo file(value);
        const bool exists =
            !value.isEmpty() && !QFileInfo(value).isRelative() && (file.isFile() || file.isDir());
        entry->setIcon(exists ? icons.icon(file) : placeholder);
    }
}

bool ContactCardView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_note->viewport()) {
            // With a note, a double click selects text for the link commands.
            if (m_note->toPlainText().isEmpty()) {
                Q_EMIT modifyRequested();
                return true;
            }
            return false;
        }
        // qobject_cast yields null for a watched object that is not a widget, and null is not in
        // the list.
        if (m_modifyParts.contains(qobject_cast<QWidget*>(watched))) {
            Q_EMIT modifyRequested();
            return true;
        }
    }
    // The filter runs before the note handles the release, so the selection is read on the next
    // event-loop turn, after it has been updated.
    if (watched == m_note->viewport() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, &ContactCardView::updateLinkButton);
    return QFrame::eventFilter(watched, event);
}

// Double clicks on the frame itself, outside the filtered children, also ask to modify the
// contact.
void ContactCardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_EMIT modifyRequested();
    event->accept();
}

} // namespace brivane::contacts::widgets
