#include "services/location/RegionTable.h"

namespace Zorvo {

// Codes and names in the order the table was drawn up; a look-up goes by code, so only the region
// order matters.
const std::string_view REGION_TABLE_JSON = R"json([
  {"region":"gdpr","countries":{
    "ch":"switzerland","ee":"estonia","cz":"czech republic","at":"austria",
    "ie":"ireland","gr":"greece","nl":"netherlands","pt":"portugal",
    "lv":"latvia","lt":"lithuania","lu":"luxembourg","es":"spain",
    "it":"italy","ro":"romania","pl":"poland","be":"belgium",
    "fr":"france","bg":"bulgaria","dk":"denmark","hr":"croatia",
    "de":"germany","hu":"hungary","fi":"finland","cy":"cyprus",
    "sk":"slovakia","mt":"malta","si":"slovenia","se":"sweden",
    "gb":"united kingdom"}},
  {"region":"europe","countries":{
    "va":"vatican city","ch":"switzerland","ad":"andorra","ee":"estonia",
    "is":"iceland","am":"armenia","al":"albania","cz":"czech republic",
    "ge":"georgia","at":"austria","ie":"ireland","gi":"gibraltar",
    "gr":"greece","nl":"netherlands","pt":"portugal","no":"norway",
    "lv":"latvia","lt":"lithuania","lu":"luxembourg","es":"spain",
    "it":"italy","ro":"romania","pl":"poland","be":"belgium",
    "fr":"france","bg":"bulgaria","dk":"denmark","hr":"croatia",
    "de":"germany","hu":"hungary","ba":"bosnia and herzegovina","fi":"finland",
    "by":"belarus","fo":"faroe islands","mc":"monaco","cy":"cyprus",
    "mk":"north macedonia","sk":"slovakia","mt":"malta","si":"slovenia",
    "sm":"san marino","se":"sweden","gb":"united kingdom"}},
  {"region":"oceania","countries":{
    "ck":"cook islands","pw":"palau","tv":"tuvalu","nr":"nauru",
    "ki":"kiribati","mh":"marshall islands","nu":"niue","to":"tonga",
    "nz":"new zealand","au":"australia","vu":"vanuatu","sb":"solomon islands",
    "ws":"samoa","fj":"fiji","fm":"micronesia"}},
  {"region":"africa","countries":{
    "gw":"guinea-bissau","zm":"zambia","ci":"ivory coast","eh":"western sahara",
    "gq":"equatorial guinea","eg":"egypt","cg":"republic of the congo","cf":"central african republic",
    "ao":"angola","ga":"gabon","et":"ethiopia","gn":"guinea",
    "gm":"gambia","zw":"zimbabwe","cv":"cape verde","gh":"ghana",
    "rw":"rwanda","tz":"tanzania","cm":"cameroon","na":"namibia",
    "ne":"niger","ng":"nigeria","tn":"tunisia","lr":"liberia",
    "ls":"lesotho","tg":"togo","td":"chad","er":"eritrea",
    "ly":"libya","bf":"burkina faso","dj":"djibouti","sl":"sierra leone",
    "bi":"burundi","bj":"benin","za":"south africa","bw":"botswana",
    "dz":"algeria","sz":"eswatini","mg":"madagascar","ma":"morocco",
    "ke":"kenya","ml":"mali","km":"comoros","st":"sao tome and principe",
    "mu":"mauritius","mw":"malawi","so":"somalia","sn":"senegal",
    "mr":"mauritania","sc":"seychelles","ug":"uganda","sd":"sudan",
    "mz":"mozambique"}},
  {"region":"asia","countries":{
    "mn":"mongolia","cn":"china","af":"afghanistan","am":"armenia",
    "vn":"vietnam","ge":"georgia","in":"india","az":"azerbaijan",
    "id":"indonesia","ru":"russia","la":"laos","tw":"taiwan",
    "tr":"turkey","lk":"sri lanka","tm":"turkmenistan","tj":"tajikistan",
    "pg":"papua new guinea","th":"thailand","np":"nepal","pk":"pakistan",
    "ph":"philippines","bd":"bangladesh","ua":"ukraine","bn":"brunei",
    "jp":"japan","bt":"bhutan","hk":"hong kong","kg":"kyrgyzstan",
    "uz":"uzbekistan","mm":"myanmar","sg":"singapore","mo":"macau",
    "kh":"cambodia","kr":"south korea","mv":"maldives","kz":"kazakhstan",
    "my":"malaysia"}},
  {"region":"north america","countries":{
    "gt":"guatemala","ag":"antigua and barbuda","vg":"british virgin islands","ai":"anguilla",
    "vi":"united states virgin islands","ca":"canada","gd":"grenada","aw":"aruba",
    "cr":"costa rica","cu":"cuba","pr":"puerto rico","ni":"nicaragua",
    "tt":"trinidad and tobago","gp":"guadeloupe","pa":"panama","do":"dominican republic",
    "dm":"dominica","bb":"barbados","ht":"haiti","jm":"jamaica",
    "hn":"honduras","bs":"bahamas","bz":"belize","kn":"saint kitts and nevis",
    "sv":"el salvador","us":"united states","mq":"martinique","ms":"montserrat",
    "ky":"cayman islands","mx":"mexico"}},
  {"region":"south america","countries":{
    "gs":"south georgia and the south sandwich islands","py":"paraguay","co":"colombia","ve":"venezuela",
    "cl":"chile","sr":"suriname","bo":"bolivia","ec":"ecuador",
    "gf":"french guiana","ar":"argentina","gy":"guyana","br":"brazil",
    "pe":"peru","uy":"uruguay","fk":"falkland islands"}},
  {"region":"middle east","countries":{
    "om":"oman","lb":"lebanon","iq":"iraq","ye":"yemen",
    "ir":"iran","bh":"bahrain","sy":"syria","qa":"qatar",
    "jo":"jordan","kw":"kuwait","il":"israel","ae":"united arab emirates",
    "sa":"saudi arabia"}}
])json";

}  // namespace Zorvo
