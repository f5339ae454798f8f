// The "hvzu://" hand-over as another local program or a web page gives it: the URL's split,
// the command table's reading of each command and the text that reaches the log.
#include "fuzzsupport.h"

#include "client/core/commandtable.h"
#include "client/core/platformurl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString url = fuzz::text(data, size);
    PlatformUrl::isPlatformUrl(url);
    PlatformUrl::split(url);
    PlatformUrl::forLog(url);
    if (const auto command = CommandTable::splitCommand(url)) {
        CommandTable::commandOf(command->command);
        CommandTable::runRequest(command->argument);
        CommandTable::kickRequest(command->argument);
        CommandTable::isGameCode(command->argument);
        CommandTable::webAddress(command->argument);
    }
    return 0;
}
