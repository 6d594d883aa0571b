declare @flags nvarchar(10)
select @flags = 'uddt'
create table #sphelptype (
  dt_xusertype   int  NULL,
  dt_basetype    nvarchar(128) NULL,
  dt_rul         int  NULL,
  dt_def         int  NULL,

  dt_rulowner    nvarchar(128) NULL,
  dt_rulname     nvarchar(128) NULL,
  dt_defowner    nvarchar(128) NULL,
  dt_defname     nvarchar(128) NULL,
  dt_flags       int  NULL
)
set nocount on
insert #sphelptype (dt_xusertype, dt_basetype, dt_rul, dt_def, dt_flags)
  select t.xusertype,
  (select distinct b.name from dbo.systypes b where b.xtype = t.xtype and b.xusertype < 257 and b.name not in (N'sysname', N'timestamp')),
  t.domain, t.tdefault, 0
  from dbo.systypes t
  where t.xusertype > 256

set nocount off
select distinct UserDataTypeName = t.name, basetypename = dt_basetype
into #uddt
from dbo.systypes t, #sphelptype s
where t.xusertype > 256
      and dt_xusertype = t.xusertype
order by t.name