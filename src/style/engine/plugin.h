#pragma once
// The engine as a Qt style plugin under the key "tavrinel".

#include <QStylePlugin>

class TavrinelStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "tavrinel-style.json")

public:
    QStyle* create(const QString& key) override;
};
