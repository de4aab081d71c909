/*
 * Builds the keyboard window from the TForm4 model: two framed groups hold the symbol and letter
 * keys, four more keys sit on the client area, and a menu bar sits above. Each widget gets a
 * binding in the constructor, and sync() pushes the model's state to the window, both groups,
 * every key and the menu in turn. Keys take their model names as object names, which is how
 * keyWidget finds them.
 */
#include "qt/keyboard_view.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QToolButton>

#include "forms/aids/keyboard_form.h"
#include "qt/qt_convert.h"

namespace sob::qt {

namespace {

QGroupBox* makeGroup(const Frame& model, QWidget* parent) {
    auto* group = new QGroupBox(fromProgramText(model.caption), parent);
    group->setObjectName(QString::fromStdString(model.name()));
    // The keys sit at fixed places inside the box; the title stays on the
    // frame line and takes no room from them.
    group->setFlat(false);
    return group;
}

}  // namespace

KeyboardView::KeyboardView(FrontEnd& frontEnd, TForm4& form)
    : FormView(frontEnd, form), form4_(form) {
    setObjectName("Form4");
    applyWindowFlags(this, WindowRole::Secondary);
    // Closing this window does not end the application, even when it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* central = new QWidget(this);
    central->setObjectName("client");
    setCentralWidget(central);

    symbols_ = makeGroup(form4_.GroupBox1, central);
    symbolsBinding_ = std::make_unique<ControlBinding>(form4_.GroupBox1, symbols_, QPalette::NoRole,
                                                       QPalette::WindowText);
    letters_ = makeGroup(form4_.GroupBox2, central);
    lettersBinding_ = std::make_unique<ControlBinding>(form4_.GroupBox2, letters_, QPalette::NoRole,
                                                       QPalette::WindowText);

    for (Button* key : form4_.symbolKeys()) addKey(*key, symbols_);
    for (Button* key : form4_.letterKeys()) addKey(*key, letters_);
    // These four keys sit outside both groups, directly on the client widget.
    for (Button* key : {&form4_.SpeedButton62, &form4_.SpeedButton66, &form4_.SpeedButton23,
                        &form4_.SpeedButton63})
        addKey(*key, central);

    menuBar()->setObjectName("MainMenu1");
    // The menu stays inside the window instead of a desktop-wide menu bar.
    menuBar()->setNativeMenuBar(false);
    menu_ = new MenuBinding(frontEnd, menuBar(), form4_.menuBar, this);

    // The first sync fills every widget from the model as soon as it is built.
    sync();
}

KeyboardView::~KeyboardView() = default;

QToolButton* KeyboardView::addKey(Button& key, QWidget* holder) {
    auto* button = new QToolButton(holder);
    button->setObjectName(QString::fromStdString(key.name()));
    // Keys keep the window's text colour for their captions, not the white
    // of the group titles.
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
    button->setPalette(palette);
    keys_.push_back(new ButtonBinding(frontEnd(), key, button));
    return button;
}

QToolButton* KeyboardView::keyWidget(const Button& key) const {
    // Searches all descendants by object name; returns null when no key of that name was added.
    return findChild<QToolButton*>(QString::fromStdString(key.name()));
}

void KeyboardView::sync() {
    syncWindow();
    symbolsBinding_->sync();
    lettersBinding_->sync();
    for (ButtonBinding* key : keys_) key->sync();
    menu_->sync();
}

void KeyboardView::closeEvent(QCloseEvent* event) {
    handleCloseEvent(event);
}

}  // namespace sob::qt
