<?xml version="1.0" encoding="UTF-8"?>
<query amount="45" count="45" page="0" limit="20">
  <row guild_id="101" level="9" man_num="120" name="天下会" leader_name="雄霸" demesne_name="天下城"/>
  <row guild_id="102" level="8" man_num="98" name="无双城" leader_name="独孤一方" demesne_name="无双城"/>
  <row guild_id="103" level="8" man_num="87" name="拜剑山庄" leader_name="剑贪"/>
  <row guild_id="104" level="7" man_num="76" name="傲寒门" leader_name="聂风" demesne_name="风云阁"/>
  <row guild_id="105" level="7" man_num="70" name="排云堂" leader_name="步惊云" demesne_name="排云崖"/>
  <row guild_id="106" level="6" man_num="66" name="飞云堡" leader_name="秦霜"/>
  <row guild_id="107" level="6" man_num="61" name="凌霄殿" leader_name="断浪" demesne_name="凌霄峰"/>
  <row guild_id="108" level="6" man_num="58" name="青龙帮" leader_name="燕南飞" demesne_name="青龙岭"/>
  <row guild_id="109" level="5" man_num="55" name="白虎堂" leader_name="萧秋水"/>
  <row guild_id="110" level="5" man_num="52" name="朱雀门" leader_name="慕容雪" demesne_name="朱雀台"/>
  <row guild_id="111" level="5" man_num="49" name="玄武会" leader_name="铁中棠"/>
  <row guild_id="112" level="5" man_num="47" name="逍遥派" leader_name="李逍遥" demesne_name="仙灵岛"/>
  <row guild_id="113" level="4" man_num="44" name="蜀山派" leader_name="独孤剑圣" demesne_name="蜀山"/>
  <row guild_id="114" level="4" man_num="41" name="灵月宫" leader_name="赵灵儿"/>
  <row guild_id="115" level="4" man_num="39" name="南诏国" leader_name="林月如" demesne_name="南诏"/>
  <row guild_id="116" level="4" man_num="36" name="圣姑居" leader_name="圣姑"/>
  <row guild_id="117" level="3" man_num="33" name="拜月教" leader_name="石长老" demesne_name="白河寨"/>
  <row guild_id="118" level="3" man_num="30" name="黑苗族" leader_name="阿奴"/>
  <row guild_id="119" level="3" man_num="28" name="五毒门" leader_name="蓝凤凰" demesne_name="五毒岭"/>
  <row guild_id="120" level="3" man_num="25" name="御剑堂" leader_name="唐钰"/>
  <row level="3" man_num="5" name="无名小帮" leader_name="无名"/>
</query>
