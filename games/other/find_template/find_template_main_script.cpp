// Every visit of a find scene starts its count again, also when its toy was won before.
#include "games/other/find_template/find_template_main_script.h"

#include "shell/general.h"

namespace pk::games {

const TypeInfo& Find_Template_Main_Script::describe() {
    static const TypeInfo info =
        pk::describe<Find_Template_Main_Script>("Find_Template_Main_Script").build();
    return info;
}

void Find_Template_Main_Script::on_start() {
    shell::General::Played = 0;
}

}  // namespace pk::games
