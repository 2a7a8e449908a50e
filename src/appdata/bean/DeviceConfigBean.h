/*
 * Holds one printer model's settings as plain values and converts them to and from JSON through
 * field tables. Reading starts from a default-constructed record, so a scalar member's initialiser
 * is what a missing key yields. Writing starts from an empty object and adds the listed keys,
 * defaults included, so a key the table does not name is lost on a round trip.
 */
#pragma once
// The configuration of one printer model. The application sorts the printer list by the model's
// name and caches the rest as it came.

#include "BeanFields.h"

// Both halves are text, so a number kept here is not range-checked on reading.
struct PropertiesBean
{
    QString property;
    QString value;

    static PropertiesBean fromJson(const Json &json) { return beanfields::readBean<PropertiesBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("property", &PropertiesBean::property), field("value", &PropertiesBean::value)); }
};

struct DeviceConfigBean
{
    QString name;
    // An element that is not an object fails the whole reading with BeanReadError; it is not
    // skipped.
    QList<PropertiesBean> properties;
    // A model that omits command and dpi is read as "TSPL" and "203"; dpi is text, so arithmetic
    // needs a conversion first.
    QString command = QStringLiteral("TSPL");
    QString dpi = QStringLiteral("203");
    bool enable_enable = true;
    bool enable_compress = true;
    bool enable_net = false;
    bool enable_position = true;
    QString bt_type;
    QString characteristic_write;
    QString characteristic_read;
    QString characteristic_mtu;
    // Whole numbers must fit an int: 3000000000 throws BeanReadError instead of wrapping.
    int paperWidth = 0;
    int paperHeight = 0;
    bool isVirtualize = false;
    QString positionCmd;
    // Elements of these lists must be JSON strings; a bare number among them fails the reading.
    QStringList paper_type_list;
    QStringList print_method_list;
    QStringList print_after_list;
    int print_after_dot = 0;
    // Minimum and maximum are independent values here, and reading does not compare them.
    int density_min = 1;
    int density_max = 15;
    int speed_min = 1;
    int speed_max = 12;
    int paper_gap_min = 0;
    int paper_gap_max = 0;
    int offset_paper_min = 0;
    int offset_paper_max = 0;
    int width_print_head_min = 0;
    int width_print_head_max = 0;
    bool enable_paper_set = false;
    bool is_k7qz_model = false;
    bool is_jiabo_print = false;
    bool enable_density_set = false;
    int esc_density_value = 1;
    bool enable_location_set = false;
    int esc_location_value = 1;
    int paperType = 0;
    bool enable_def_speed = true;
    bool enable_def_density = true;
    // The defaults lie inside the default ranges, 6 in 1 to 12 and 8 in 1 to 15, but reading does
    // not clamp them: a record that sets speed_max to 4 and omits this key still holds 6.
    int print_speed_value = 6;
    int print_density_value = 8;
    int print_after = 0;
    int print_method = 0;
    // Reals have a limit too: one beyond what ImageBound accepts throws instead of falling back to
    // the default.
    double print_margin = 3.0;
    double print_offset = 0.0;
    double print_offset_x = 0.0;
    double print_offset_y = 0.0;
    bool cmd_changed = false;
    bool compress_changed = false;
    bool isSize3 = false;
    bool isSize4 = false;

    // readBean does not check that it was given an object; for list elements, beanfields::element
    // does so first.
    static DeviceConfigBean fromJson(const Json &json) { return beanfields::readBean<DeviceConfigBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }

    // A new setting takes two edits, the member above and its entry here; without the entry it
    // keeps its default and is never written.
    static auto fields()
    {
        using B = DeviceConfigBean;
        // The strings are the JSON contract: a member can be renamed freely, but under a changed
        // key, data already stored is no longer found.
        return std::tuple(
            field("name", &B::name), field("properties", &B::properties), field("command", &B::command), field("dpi", &B::dpi),
            field("enable_enable", &B::enable_enable), field("enable_compress", &B::enable_compress),
            field("enable_net", &B::enable_net), field("enable_position", &B::enable_position), field("bt_type", &B::bt_type),
            field("characteristic_write", &B::characteristic_write), field("characteristic_read", &B::characteristic_read),
            field("characteristic_mtu", &B::characteristic_mtu), field("paperWidth", &B::paperWidth),
            field("paperHeight", &B::paperHeight), field("isVirtualize", &B::isVirtualize), field("positionCmd", &B::positionCmd),
            field("paper_type_list", &B::paper_type_list), field("print_method_list", &B::print_method_list),
            field("print_after_list", &B::print_after_list), field("print_after_dot", &B::print_after_dot),
            field("density_min", &B::density_min), field("density_max", &B::density_max), field("speed_min", &B::speed_min),
            field("speed_max", &B::speed_max), field("paper_gap_min", &B::paper_gap_min), field("paper_gap_max", &B::paper_gap_max),
            field("offset_paper_min", &B::offset_paper_min), field("offset_paper_max", &B::offset_paper_max),
            field("width_print_head_min", &B::width_print_head_min), field("width_print_head_max", &B::width_print_head_max),
            field("enable_paper_set", &B::enable_paper_set), field("is_k7qz_model", &B::is_k7qz_model),
            field("is_jiabo_print", &B::is_jiabo_print), field("enable_density_set", &B::enable_density_set),
            field("esc_density_value", &B::esc_density_value), field("enable_location_set", &B::enable_location_set),
            field("esc_location_value", &B::esc_location_value), field("paperType", &B::paperType),
            field("enable_def_speed", &B::enable_def_speed), field("enable_def_density", &B::enable_def_density),
            field("print_speed_value", &B::print_speed_value), field("print_density_value", &B::print_density_value),
            field("print_after", &B::print_after), field("print_method", &B::print_method), field("print_margin", &B::print_margin),
            field("print_offset", &B::print_offset), field("print_offset_x", &B::print_offset_x),
            field("print_offset_y", &B::print_offset_y), field("cmd_changed", &B::cmd_changed),
            field("compress_changed", &B::compress_changed), field("isSize3", &B::isSize3), field("isSize4", &B::isSize4));
    }
};
