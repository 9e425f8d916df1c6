// A style plugin that stands for code a user might plant; the privilege
// test checks that a start with a capability never maps it.
#include <QProxyStyle>
#include <QStylePlugin>

class PlantedStyle : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "planted.json")

public:
    QStyle* create(const QString&) override { return new QProxyStyle(); }
};

#include "PlantedStyle.moc"
