#pragma once
// Ownership, separate from parenting: an owner frees the components it owns and finds
// them by name (case-insensitive). A widget's Qt parent is where it is shown, not who owns it.
#include <QString>
#include <vector>

class Component {
public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The exact class name of the object's dynamic type: derived classes never report a base's name.
    QString ClassName() const;

    Component* Owner() const { return owner_; }
    const QString& Name() const { return name_; }
    // Names are identifiers and unique (ignoring case) among one owner's components;
    // a bad name throws std::invalid_argument.
    void SetName(const QString& name);
    static bool IsValidIdent(const QString& s);

    long Tag() const { return tag_; }
    void SetTag(long t) { tag_ = t; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    Component* FindComponent(const QString& name) const;

    // Frees every owned component, newest first.
    void DestroyComponents();

private:
    void insertComponent(Component* c);
    void removeComponent(Component* c);

    Component* owner_ = nullptr;
    std::vector<Component*> components_;
    QString name_;
    long tag_ = 0;
};
