// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_language.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace fuelkart {

// Switches the language of a running program in two steps: it changes the installed translators,
// then replaces texts that existing widgets already show. The second step does not ask the
// translators but uses a map built from the catalogue, keyed by the text now on screen. Russian is
// the language of the program's source texts and English that of Qt's, so each language needs just
// one translator: Qt's for Russian, the program's for English. shown_language works the other way
// round and finds the language from what the translators return.
UiLanguage::UiLanguage() {
    qt_ru_loaded_ = qt_ru_.load(QStringLiteral("qtbase_ru"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qt_ru_loaded_) {
        QCoreApplication::installTranslator(&qt_ru_);
    }
}

UiLanguage::~UiLanguage() {
    // Removing a translator that is not installed does nothing, so both are removed whatever the
    // current language is.
    QCoreApplication::removeTranslator(&program_);
    QCoreApplication::removeTranslator(&qt_ru_);
}

void UiLanguage::switch_to(Language lang) {
    if (lang == current_) {
        return;
    }
    const Language from = current_;
    // Set before the translators change, so code that reacts to Qt's language change event already
    // reads the new language.
    current_ = lang;
    if (lang == Language::en) {
        if (qt_ru_loaded_) {
            QCoreApplication::removeTranslator(&qt_ru_);
        }
        // Loaded at the first switch to English and kept for later ones.
        if (program_.isEmpty()) {
            (void)program_.load(QStringLiteral(":/i18n/fuelkart_en.qm"));
        }
        QCoreApplication::installTranslator(&program_);
    } else {
        QCoreApplication::removeTranslator(&program_);
        if (qt_ru_loaded_) {
            QCoreApplication::installTranslator(&qt_ru_);
        }
    }
    retranslate_widgets(from, lang);
}

namespace {

// From the texts of one language to those of the other; a text two entries give
// different translations keeps the first.
QHash<QString, QString> text_map(Language from, Language to) {
    QHash<QString, QString> map;
    // The empty map tells retranslate_widgets that there is nothing to replace.
    if (from == to) {
        return map;
    }
    for (const CatalogueEntry& e : english_catalogue()) {
        // The catalogue goes from Russian source to English translation; for a switch back to
        // Russian the two change places.
        const std::string_view a = from == Language::ru ? e.source : e.translation;
        const std::string_view b = from == Language::ru ? e.translation : e.source;
        const QString key = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
        if (!map.contains(key)) {
            map.insert(key, QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
        }
    }
    return map;
}

// Replaces a text only if the whole of it is a key of the map. A caption joined with a file name
// or a number is not found and stays for its owner to rebuild, and the setter is not called for
// it.
template <class Get, class Set>
void swap_text(const QHash<QString, QString>& map, Get get, Set set) {
    const QString text = get();
    if (text.isEmpty()) {
        return;
    }
    const auto it = map.constFind(text);
    if (it != map.constEnd()) {
        set(*it);
    }
}

void retranslate_action(const QHash<QString, QString>& map, QAction* a) {
    swap_text(
        map, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
    // Without a tooltip of its own an action derives one from its text. As the text was replaced
    // just before, the derived tooltip is normally in the new language already, is not found in
    // the map and so is not fixed as an explicit one.
    swap_text(
        map, [a] { return a->toolTip(); }, [a](const QString& t) { a->setToolTip(t); });
    swap_text(
        map, [a] { return a->statusTip(); }, [a](const QString& t) { a->setStatusTip(t); });
}

void retranslate_widget(const QHash<QString, QString>& map, QWidget* w) {
    swap_text(
        map, [w] { return w->windowTitle(); }, [w](const QString& t) { w->setWindowTitle(t); });
    swap_text(
        map, [w] { return w->toolTip(); }, [w](const QString& t) { w->setToolTip(t); });
    swap_text(
        map, [w] { return w->statusTip(); }, [w](const QString& t) { w->setStatusTip(t); });
    swap_text(
        map, [w] { return w->whatsThis(); }, [w](const QString& t) { w->setWhatsThis(t); });
    swap_text(
        map, [w] { return w->accessibleName(); },
        [w](const QString& t) { w->setAccessibleName(t); });
    // None of these classes derives from another, so at most one branch applies to a widget. The
    // parts inside a compound widget, such as the line edit of a spin box, are widgets themselves
    // and get their own call.
    if (auto* label = qobject_cast<QLabel*>(w)) {
        swap_text(
            map, [label] { return label->text(); },
            [label](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        swap_text(
            map, [button] { return button->text(); },
            [button](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        swap_text(
            map, [group] { return group->title(); },
            [group](const QString& t) { group->setTitle(t); });
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        swap_text(
            map, [menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); });
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        swap_text(
            map, [spin] { return spin->specialValueText(); },
            [spin](const QString& t) { spin->setSpecialValueText(t); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        swap_text(
            map, [edit] { return edit->placeholderText(); },
            [edit](const QString& t) { edit->setPlaceholderText(t); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            swap_text(
                map, [tabs, i] { return tabs->tabText(i); },
                [tabs, i](const QString& t) { tabs->setTabText(i, t); });
            swap_text(
                map, [tabs, i] { return tabs->tabToolTip(i); },
                [tabs, i](const QString& t) { tabs->setTabToolTip(i, t); });
        }
    } else if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && !box->isEditable()) {
        for (int i = 0; i < box->count(); ++i) {
            swap_text(
                map, [box, i] { return box->itemText(i); },
                [box, i](const QString& t) { box->setItemText(i, t); });
        }
    }
    // An action attached to several widgets is met once for each; after the first time its text is
    // in the new language and is left alone unless that text is a key too.
    for (QAction* a : w->actions()) {
        retranslate_action(map, a);
    }
}

} // namespace

// Probes the translators with the first catalogue entry whose two texts differ: if the source text
// comes back unchanged, no English translator answers and the language is Russian; any other
// answer counts as English.
Language shown_language() {
    for (const CatalogueEntry& e : english_catalogue()) {
        // An entry that reads the same in both languages could not tell them apart.
        if (e.translation == e.source) {
            continue;
        }
        // translate() needs null-terminated strings, which a string view does not promise, so both
        // are copied.
        const QByteArray context(e.context.data(), static_cast<qsizetype>(e.context.size()));
        const QByteArray source(e.source.data(), static_cast<qsizetype>(e.source.size()));
        return QCoreApplication::translate(context.constData(), source.constData()) ==
                       QString::fromUtf8(source)
                   ? Language::ru
                   : Language::en;
    }
    // Reached only when no entry has differing texts.
    return Language::ru;
}

void retranslate_widgets(Language from, Language to) {
    const QHash<QString, QString> map = text_map(from, to);
    if (map.isEmpty()) {
        return;
    }
    // Covers hidden widgets as well as visible ones, so a closed dialog that is kept for reuse
    // opens in the new language.
    for (QWidget* w : QApplication::allWidgets()) {
        retranslate_widget(map, w);
    }
}

} // namespace fuelkart
