/*
 * Loads the formula window's settings from the user's store and saves them back under the same
 * keys. Choices are kept as names and switches as words. Load checks what it reads and falls back
 * to defaults, so an edited or incomplete store still gives usable settings.
 */
#include "workbench/formula/formula_settings.h"

#include <QSettings>

namespace {

// The user's settings file: ~/.config/logic-tester/formula-window.conf.
QSettings Store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "logic-tester", "formula-window"); }

// Looks the stored name up with `named`; a name it does not know gives the fallback, which Load
// passes as the setting's own default.
template <typename T, typename Named>
T Choice(const QSettings& store, const char* key, Named named, T fallback) {
    auto value = named(store.value(key).toString().toStdString());
    return value ? *value : fallback;
}

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

FormulaSettings FormulaSettings::Load() {
    QSettings store = Store();
    FormulaSettings settings;
    settings.values = Choice(store, "values", logic::ValueStyleNamed, settings.values);
    settings.order = Choice(store, "order", logic::RowOrderNamed, settings.order);
    settings.symbols = Choice(store, "symbols", logic::SymbolsNamed, settings.symbols);
    settings.steps = store.value("steps").toString() == "true";
    settings.compact_predicates = store.value("predicates").toString() == "compact";
    settings.forms = store.value("forms").toString() == "true";
    bool number = false;
    int zoom = store.value("zoom").toInt(&number);
    // A stored 20 becomes 12 and -9 becomes -4; text that is no number gives 0.
    settings.zoom = number ? std::clamp(zoom, -4, 12) : 0;
    settings.geometry = store.value("geometry").toByteArray();
    settings.formula = store.value("formula").toString();
    for (const QVariant& entry : store.value("history").toList())
        if (entry.canConvert<QString>() && !entry.toString().isEmpty()) settings.history.append(entry.toString());
    return settings;
}

// The words written here must stay those Load compares with: anything but "true" or "compact"
// reads back as off.
void FormulaSettings::Save() const {
    QSettings store = Store();
    store.setValue("values", Text(logic::NameOf(values)));
    store.setValue("order", Text(logic::NameOf(order)));
    store.setValue("symbols", Text(logic::NameOf(symbols)));
    store.setValue("steps", steps ? "true" : "false");
    store.setValue("predicates", compact_predicates ? "compact" : "brackets");
    store.setValue("forms", forms ? "true" : "false");
    store.setValue("zoom", zoom);
    store.setValue("geometry", geometry);
    store.setValue("formula", formula);
    store.setValue("history", history);
}
