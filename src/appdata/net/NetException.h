#pragma once
// The one error value of the service client: every kind of failure becomes a code and a message,
// and showing it is either a toast or, for a sign-in the service ended, the end of that sign-in.

#include <QByteArray>
#include <QString>

// What went wrong on the connection, as the client observed it.
struct NetFailure
{
    enum class Kind { ConnectTimeout, SendTimeout, ReceiveTimeout, Cancelled, Connection, BadResponse };
    Kind kind = Kind::Connection;
    QString connectionMessage; // the connection's own words for Connection
    int status = 0;            // HTTP status of a BadResponse; 0 when none
    QString statusMessage;     // the reply's reason phrase
    QByteArray body;           // the bad response's body
};

struct NetException
{
    enum class Kind { General, BadRequest, Unauthorised };

    Kind kind = Kind::General;
    qint64 code = -1;
    QString msg;
    QString serviceCode;

    static NetException unknown(qint64 code = -1);
    static NetException fromClientError(const NetFailure &failure);

    // A toast, or the end of a sign-in the service reported as expired ("KICK_OUT", "NO_LOGIN").
    static void showException(const NetException &error);
    // The service reports the sign-in over ("KICK_OUT", "NO_LOGIN").
    bool endsSignIn() const;

    static QString unknownMessage();
};
