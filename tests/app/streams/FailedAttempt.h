#pragma once
// One failed attempt as the connector thread and the tick make it, for the tests that read the
// line a failure leaves in a stream's log.
#include "app/core/Engine.h"
#include "app/core/Language.h"
#include "app/core/StationRecord.h"
#include "app/streams/Connector.h"
#include "app/streams/Mailer.h"
#include "app/streams/StreamConsole.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vd::test {

// The line the log got from one attempt that fails ("" when it got none).
inline std::string FailedAttemptLine(TConnector& connector, const TLanguage& language,
                                     TStationRecord& station, TMailQueue& mail) {
    const int before = station.Log().Count();
    station.ReconnectTime = 0;
    station.State = ssConnect;
    connector.ConnectStation(station, MillisecondClock());
    EXPECT_EQ(station.State, ssDelay);
    std::array<String, 7> row;
    ShowStation(*language.Texts(), station, MillisecondClock(), row, mail);
    return station.Log().Count() > before ? station.Log().Items(0).Text : std::string();
}

} // namespace vd::test
