#pragma once
// Ownership, separate from parenting: an owner frees the components it owns and finds
// them by name (case-insensitive). A widget's Qt parent is where it is shown, not who owns it.
#include <QString>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class Component {
  public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The exact class name of the object's dynamic type: derived classes never report a base's name.
    // Each class's name is demangled from the type information the first time it is asked for.
    QString ClassName() const;

    Component* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    // Names are identifiers and unique (ignoring case) among one owner's components;
    // a bad name throws std::invalid_argument.
    void SetName(const QString& name);
    static bool IsValidIdent(const QString& s);
    // An identifier is a letter (A-Z, a-z) or underscore, then letters, digits and underscores.
    static bool isIdentStart(QChar c);
    static bool isIdentChar(QChar c);

    long Tag() const { return tag_; }
    void SetTag(long t) { tag_ = t; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    Component* FindComponent(const QString& name) const;

    // Frees every owned component, newest first.
    void DestroyComponents();

    // Expires when this component is destroyed: what an event handler bound to it checks.
    std::weak_ptr<const void> lifeToken() const { return life_; }

  private:
    void insertComponent(Component* c);
    void removeComponent(Component* c);

    Component* owner_ = nullptr;
    std::vector<Component*> components_;
    QString name_;
    long tag_ = 0;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

// Whether an object is of class T exactly, not of a class derived from it: how the components
// tell their neighbours apart (a derived panel or highlight never counts as the class itself).
template <typename T> bool IsExactly(const Component* c) {
    return c && typeid(*c) == typeid(T);
}

// The object as a T when it is of class T exactly (see IsExactly), else null.
template <typename T> T* AsExactly(Component* c) {
    return IsExactly<T>(c) ? static_cast<T*>(c) : nullptr;
}
template <typename T> const T* AsExactly(const Component* c) {
    return IsExactly<T>(c) ? static_cast<const T*>(c) : nullptr;
}

// Makes a component owned by owner and gives it its name: how every form builds its parts.
template <typename T> T* Create(Component* owner, const QString& name) {
    auto* component = new T(owner);
    component->SetName(name);
    return component;
}

// An event handler that knows its receiver: once the receiver is destroyed, calling the handler
// does nothing, as a Qt connection ends with its context object. An event source may outlive
// the component whose code handles it (a menu entry outlives the highlight that made it).
template <typename Receiver, typename Handler> auto Bind(Receiver* receiver, Handler handler) {
    return [alive = receiver->lifeToken(), handler = std::move(handler)](auto&&... args) {
        if (!alive.expired())
            handler(std::forward<decltype(args)>(args)...);
    };
}

// The same for a member function of the receiver: Bind(this, &TMainForm::Exit2Click).
template <typename Receiver, typename Base, typename... Args>
auto Bind(Receiver* receiver, void (Base::*method)(Args...)) {
    return Bind(receiver,
                [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); });
}
