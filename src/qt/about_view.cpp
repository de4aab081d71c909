/*
 * Builds the about window from its form model: two raised panels, the first holding a bevel, a
 * picture, a caption label and two buttons, the second a text box with the history. Each widget is
 * paired with a binding that copies the model's bounds, colours, fonts and texts onto it. sync()
 * runs those bindings in a fixed order and then refills the history box only when its line list
 * reports a new revision. The constructor creates every widget before its single sync() call, and
 * each binding's first pass pushes every model value.
 */
#include "qt/about_view.h"

#include <algorithm>
#include <string>

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

#include "forms/aids/about_form.h"
#include "qt/qt_convert.h"

// The resource lives in a static library: it is registered by hand.
static void initAboutPicture() {
    Q_INIT_RESOURCE(about_picture);
}

namespace sob::qt {

namespace {

// The picture, built into the program as a Qt resource (data/about.bmp).
constexpr const char* kPictureResource = ":/about.bmp";

QFrame* makePanel(const Control& model, QWidget* parent) {
    auto* panel = new QFrame(parent);
    // The widget takes the model element's name as its object name, so it can be looked up by the
    // name the form uses.
    panel->setObjectName(QString::fromStdString(model.name()));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

}  // namespace

AboutView::AboutView(FrontEnd& frontEnd, TForm3& form)
    : QWidget(nullptr), FormView(frontEnd, form), form3_(form) {
    setObjectName("Form3");
    applyWindowFlags(this, WindowRole::Secondary);
    setAttribute(Qt::WA_QuitOnClose, false);

    panel1_ = makePanel(form3_.Panel1, this);
    panel1Binding_ = std::make_unique<ControlBinding>(form3_.Panel1, panel1_, QPalette::Window);

    bevel_ = new QFrame(panel1_);
    bevel_->setObjectName("Bevel1");
    bevel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevelBinding_ = std::make_unique<ControlBinding>(form3_.Bevel1, bevel_);

    image_ = new QLabel(panel1_);
    image_->setObjectName("Image1");
    image_->setScaledContents(form3_.Image1.stretch);
    imageBinding_ = std::make_unique<ControlBinding>(form3_.Image1, image_);
    loadPicture();

    label_ = new QLabel(panel1_);
    label_->setObjectName("Label1");
    labelBinding_ = std::make_unique<LabelBinding>(form3_.Label1, label_);

    // The button bindings are QObjects parented to their buttons, so each is deleted with its
    // button instead of being held in a unique_ptr.
    auto* history = new QPushButton(panel1_);
    history->setObjectName("Button1");
    historyButton_ = new ButtonBinding(frontEnd, form3_.Button1, history);
    auto* close = new QPushButton(panel1_);
    close->setObjectName("Button2");
    closeButton_ = new ButtonBinding(frontEnd, form3_.Button2, close);

    panel2_ = makePanel(form3_.Panel2, this);
    panel2Binding_ = std::make_unique<ControlBinding>(form3_.Panel2, panel2_, QPalette::Window);

    memo_ = new QPlainTextEdit(panel2_);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(form3_.Memo1.readOnly);
    // The history wraps at the box's width: no line needs sideways scrolling.
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const Qt::ScrollBarPolicy bars =
        form3_.Memo1.scrollBars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    memo_->setHorizontalScrollBarPolicy(bars);
    memo_->setVerticalScrollBarPolicy(bars);
    memoBinding_ =
        std::make_unique<ControlBinding>(form3_.Memo1, memo_, QPalette::Base, QPalette::Text);
    // The pointer over the text, not the I-beam of an editor.
    memo_->viewport()->setCursor(toQtCursor(form3_.Memo1.cursor));

    sync();
}

AboutView::~AboutView() = default;

void AboutView::loadPicture() {
    initAboutPicture();
    QPixmap picture;
    // If the resource fails to load, the label is left without a picture.
    if (picture.load(QString::fromLatin1(kPictureResource))) image_->setPixmap(picture);
}

void AboutView::sync() {
    syncWindow();
    panel1Binding_->sync();
    bevelBinding_->sync();
    imageBinding_->sync();
    labelBinding_->sync();
    historyButton_->sync();
    closeButton_->sync();
    panel2Binding_->sync();
    memoBinding_->sync();
    syncHistory();
}

// The collapsed window cuts the history panel off just below the buttons.
int AboutView::clientHeight() const {
    // Clamped to 1, so a bounds height at or below originalFrameHeight still gives a positive
    // height; FormView::placeWindow uses this in place of the form's own client height.
    return std::max(form3_.bounds.height - originalFrameHeight, 1);
}

void AboutView::syncHistory() {
    const PhraseList& lines = form3_.Memo1.Lines;
    // The first call always fills the box; later calls skip the work until the list's revision
    // changes, so an unchanged history is not set again on every sync.
    if (historyShown_ && lines.revision() == historyRevision_) return;
    historyShown_ = true;
    historyRevision_ = lines.revision();
    std::string text;
    bool first = true;
    // Lines are joined with one newline between them and none at the end: entries "a" and "b" give
    // "a\nb", and an empty list gives an empty box.
    for (const std::string_view line : lines.entries()) {
        if (!first) text += '\n';
        first = false;
        text += line;
    }
    memo_->setPlainText(fromProgramText(text));
}

void AboutView::closeEvent(QCloseEvent* event) {
    handleCloseEvent(event);
}

}  // namespace sob::qt
