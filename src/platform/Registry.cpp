#include "platform/Registry.h"

#include <QSettings>

namespace platform {

Registry::Registry(const QString& key)
    : key_(key), store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel"))
{}

Registry::~Registry() = default;

bool Registry::keyExists() const
{
    store_->beginGroup(key_);
    const bool exists = !store_->childKeys().isEmpty();
    store_->endGroup();
    return exists;
}

bool Registry::open(bool create)
{
    open_ = create || keyExists();
    return open_;
}

Registry::ValueType Registry::typeOf(const QString& name) const
{
    const QVariant value = store_->value(key_ + '/' + name);
    if (!value.isValid())
        return ValueType::Missing;
    switch (value.typeId()) {
    case QMetaType::QString: return ValueType::String;
    case QMetaType::QByteArray: return ValueType::Binary;
    default: return ValueType::Other;
    }
}

std::optional<QString> Registry::readString(const QString& name) const
{
    if (typeOf(name) != ValueType::String)
        return std::nullopt;
    return store_->value(key_ + '/' + name).toString();
}

bool Registry::writeString(const QString& name, const QString& value)
{
    if (!open_)
        return false;
    store_->setValue(key_ + '/' + name, value);
    return true;
}

bool Registry::writeBinary(const QString& name, const QByteArray& value)
{
    if (!open_)
        return false;
    store_->setValue(key_ + '/' + name, value);
    return true;
}

bool Registry::close()
{
    open_ = false;
    store_->sync();
    return store_->status() == QSettings::NoError;
}

}  // namespace platform
