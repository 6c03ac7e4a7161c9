<?xml version="1.0" encoding="UTF-8"?>
<query page="0" amount="2" order="0">
  <row clan_id="7" level="5" man_num="28" name="逍遥" guild_name="天下会" leader_name="李逍遥"/>
  <row clan_id="8" level="4" man_num="22" name="青云" guild_name="天下会" leader_name="聂风"/>
  <row clan_id="9" level="4" man_num="19" name="落霞" guild_name="青龙帮" leader_name="燕南飞"/>
  <row clan_id="10" level="3" man_num="16" name="望月" guild_name="朱雀门" leader_name="慕容雪"/>
  <row clan_id="11" level="3" man_num="14" name="听风" guild_name="蜀山派" leader_name="独孤剑圣"/>
  <row clan_id="12" level="2" man_num="11" name="寒江" guild_name="白虎堂" leader_name="萧秋水"/>
  <row clan_id="13" level="2" man_num="9" name="飞雪" guild_name="灵月宫" leader_name="赵灵儿"/>
  <row clan_id="14" level="1" man_num="5" name="流云" guild_name="" leader_name="孔慈"/>
  <row level="1" name="无号家族"/>
</query>
