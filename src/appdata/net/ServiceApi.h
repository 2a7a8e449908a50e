#pragma once
// The endpoint table of the maker's service: one function per endpoint, giving the request with its
// fields in the order the service expects. The caller sends it through NetClient with the mapper
// of the record it expects (or asks for the envelope where the table says so).

#include "ServiceRequest.h"

#include <QString>
#include <QStringList>

#include <optional>

// The twelve fields of a profile change, in the order they are sent.
struct ProfileFields
{
    QString avatar;
    QString locale;
    QString nickname;
    QString industry_id;
    QString industry_name;
    QString gender;
    QString signature;
    QString birthday;
    QString country_code;
    QString province_code;
    QString city_code;
    QString full_area_name;
};

// The body of "/api/v1/template/modify", in the order the service expects.
struct TemplateModifyFields
{
    QString id;
    QString title;
    QString coverUrl;
    QString linkUrl;
    QStringList tags;
    QStringList classifications;
    QString specificationId;
    bool circle = false;
    double width = 0;
    double height = 0;
    QString backgroundUrl;
    qint64 columnCount = 0;
    double columnGap = 0;
    QString backgroundColor;
};

class ServiceApi
{
public:
    static constexpr int pageSize = 8;

    // Account. An empty guest id sends no "xid".
    static ServiceRequest login(const QString &username, const QString &password, const QString &guestId);
    static ServiceRequest codeLogin(bool email, const QString &username, const QString &code, const QString &region,
                                    const QString &guestId);
    static ServiceRequest thirdLogin(bool email, const QString &username, const QString &region, const QString &code,
                                     const QString &guestId);
    // The forgotten password of the sign-in dialog: the reply signs the user in.
    static ServiceRequest resetPasswordLogin(const QString &password, const QString &username, const QString &code,
                                             const QString &region, bool email);
    // The password change of the account screens (no region; envelope).
    static ServiceRequest changePassword(const QString &password, const QString &username, const QString &code, bool email);
    static ServiceRequest sendVerifyCode(bool phone, const QString &username, const QString &region, const QString &purpose);
    static ServiceRequest setPassword(const QString &password);
    static ServiceRequest userInspect();
    static ServiceRequest userSetting();
    static ServiceRequest profileModify(const ProfileFields &fields);
    static ServiceRequest ossPresigned(const QString &fileName);

    // Templates. An empty search text or scene id sends no "kw" or "classifications".
    static ServiceRequest templateMyself(qint64 page, const QString &keyword);
    static ServiceRequest templateQuery(qint64 page, const QString &sceneId, const QString &keyword);
    // The copy made before uploading a public template (silent).
    static ServiceRequest templateCopyPublic(const QString &id);
    // A titled copy of a cloud template.
    static ServiceRequest templateCopy(const QString &id, const QString &title);
    static ServiceRequest templateModify(const TemplateModifyFields &fields);
    static ServiceRequest templateRename(const QString &id, const QString &title);
    static ServiceRequest templateRemove(const QString &id);

    // Remote lists (all silent but the tutorial).
    static ServiceRequest classificationStructures();
    static ServiceRequest specificationShapes();
    static ServiceRequest iconGather(const QString &type);
    static ServiceRequest fontGroups();
    static ServiceRequest deviceStructure();
    static ServiceRequest areaCountries();
    static ServiceRequest areaList();
    static ServiceRequest dictionaryPicker(const QString &code);
    static ServiceRequest tutorial(const QString &position);
    // The quiet check at start sends "modes" TIP and FORCE; a check the user asks for sends none.
    static ServiceRequest versionLatest(bool quiet);
    static ServiceRequest banners();
    static ServiceRequest helpIssues();

    // Feedback. An empty printer name sends no "additional".
    static ServiceRequest feedbackPage(qint64 page);
    static ServiceRequest feedbackSubmit(const QString &type, const QString &appVersion, const QString &deviceInfo,
                                         const QString &content, const QString &contact, const QStringList &pictureUrls,
                                         const QString &printerName);
    // A reply without a text field sends no "content".
    static ServiceRequest chatReply(const QString &target, const std::optional<QString> &content, const QStringList &pictureUrls);
    static ServiceRequest feedbackRemove(const QString &id);
};
