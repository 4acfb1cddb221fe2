/*
 * Keeps a tree of owned objects in which owner and child point at each other, so linking and
 * unlinking change both sides. Construction appends to the owner's list; destruction frees the
 * object's own children, then takes it off its owner's list. Name lookups and the uniqueness check
 * scan that same list.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

Component::Component(Component* owner) {
    if (owner)
        owner->insertComponent(this);
}

Component::~Component() {
    // Children go while this object's list still exists, because each child's destructor calls
    // removeComponent on it.
    DestroyComponents();
    if (owner_)
        owner_->removeComponent(this);
}

QString Component::ClassName() const {
    // Worked out once per class and kept: group scans ask every sibling for its class name.
    static std::unordered_map<std::type_index, QString> names;
    // Inside a constructor or destructor this gives the class whose body is running, not the most
    // derived one.
    const std::type_info& type = typeid(*this);
    auto [it, added] = names.try_emplace(type);
    if (added) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        const QString full = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
        // For "platform::TMemo" colons is 8, and mid(10) leaves "TMemo".
        const qsizetype colons = full.lastIndexOf(QLatin1String("::"));
        it->second = colons >= 0 ? full.mid(colons + 2) : full;
    }
    return it->second;
}

bool Component::isIdentStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool Component::isIdentChar(QChar c) {
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}

bool Component::IsValidIdent(const QString& s) {
    return !s.isEmpty() && isIdentStart(s[0]) && std::all_of(s.begin() + 1, s.end(), isIdentChar);
}

void Component::SetName(const QString& name) {
    if (name == name_)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw std::invalid_argument("\"" + name.toStdString() + "\" is not a valid component name");
    if (!name.isEmpty() && owner_) {
        Component* other = owner_->FindComponent(name);
        // Finding itself is allowed, so "Memo1" can become "memo1" although the search ignores
        // case.
        if (other && other != this)
            throw std::invalid_argument("A component named " + name.toStdString() + " already exists");
    }
    name_ = name;
}

Component* Component::FindComponent(const QString& name) const {
    // Unnamed components hold an empty name, so an empty search would otherwise return the first
    // of them.
    if (name.isEmpty())
        return nullptr;
    for (Component* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void Component::DestroyComponents() {
    // Each destructor unlinks itself from this list, and may free further components.
    while (!components_.empty())
        delete components_.back();
}

void Component::insertComponent(Component* c) {
    c->owner_ = this;
    components_.push_back(c);
}

void Component::removeComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end())
        components_.erase(it);
    c->owner_ = nullptr;
}
