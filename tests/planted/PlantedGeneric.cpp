// A generic plugin that stands for code a user might plant; the privilege
// test checks that a start with a capability never maps it.
#include <QGenericPlugin>

class PlantedGeneric : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "planted.json")

public:
    QObject* create(const QString&, const QString&) override { return new QObject(); }
};

#include "PlantedGeneric.moc"
